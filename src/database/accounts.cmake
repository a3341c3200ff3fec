# Patient accounts: the credit memo's lines and reversals, a patient's charges
# in a section, what an account owes a section (the receivables rule), the
# section ledger and the statement of account; the names charged lines print
# under; the demo payments on accounts.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/AccountProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/AccountProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ChargedNames.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ChargedNames.h
    ${CMAKE_CURRENT_LIST_DIR}/procedures/SectionAccount.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/SectionAccount.h
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoAccounts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoAccounts.h)
# Compiled on its own: joined to a unity batch it would shift the later
# batches, whose files are not all written to share one.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/procedures/ChargedNames.cpp TARGET_DIRECTORY ris_app
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
