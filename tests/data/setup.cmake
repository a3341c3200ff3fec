# The current section, the set-up options, slip numbers, logs, the release flag
# and the input helpers.
ris_add_test(data_setup_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SetupTestSupport.cpp ${CMAKE_CURRENT_LIST_DIR}/SetupTestSupport.h
            ${CMAKE_CURRENT_LIST_DIR}/CurrentSectionTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RadioSetupTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ChargeSlipTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/LogTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ReleaseFlagTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/InputHelpersTest.cpp
    LIBS ris_test_support)
