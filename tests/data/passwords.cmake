# The legacy scrambler, the password import and the hospital's build password.
ris_add_test(data_passwords_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ScramblerTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/PasswordImportTest.cpp
    LIBS ris_test_support)
