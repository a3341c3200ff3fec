# Patient accounts: the credit memo's lines and reversals, a patient's charges
# in a section, what an account owes a section (the receivables rule), the
# section ledger and the statement of account; the demo payments on accounts.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/AccountProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/AccountProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/procedures/SectionAccount.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/SectionAccount.h
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoAccounts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoAccounts.h)
