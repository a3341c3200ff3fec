# Result printing tests: each test target is listed here as it is added.
ris_add_test(test_result_printing
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/../data/ReportTestSupport.cpp ${CMAKE_CURRENT_LIST_DIR}/../data/ReportTestSupport.h
        ${CMAKE_CURRENT_LIST_DIR}/ResultPagePartsTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PrintingTestSupport.cpp ${CMAKE_CURRENT_LIST_DIR}/PrintingTestSupport.h
        ${CMAKE_CURRENT_LIST_DIR}/PrintRowTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PrintedPagesTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/frmPreviewTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ReportPrintingTest.cpp
    LIBS ris_test_support)
target_compile_definitions(test_result_printing PRIVATE RIS_PROGRAM_REPORTS="${PROJECT_SOURCE_DIR}/Reports")
