# The look-ups over patients, accounts, doctors, the price list and stock.
ris_add_test(data_lookups_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/PatientLookupsTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RateLookupsTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/DoctorLookupsTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/clsFunctionTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/PatientPickersTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/StockCardTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/NurseChecksTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RequestLookupsTest.cpp
    LIBS ris_test_support)
