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
