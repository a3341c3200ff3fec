# Professional fees: the census of fee-carrying exams, the fee charges and the
# manual bills of an account, the back-log posting of a paid assessment and the
# fees of a slip, and when a fee line counts; the demo fees, manual bills and unpaid assessments.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ProfessionalFeeProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ProfessionalFeeProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/procedures/StandingFees.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/StandingFees.h
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoProfessionalFees.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoProfessionalFees.h)
# Whose a receipt number is, read by every window that records one; compiled on
# its own, so no unity batch shifts.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ReceiptOwners.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ReceiptOwners.h)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/procedures/ReceiptOwners.cpp
    TARGET_DIRECTORY ris_app PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
