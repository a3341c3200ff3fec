# The report runner and the report window.
ris_add_test(data_reports_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ReportTestSupport.cpp ${CMAKE_CURRENT_LIST_DIR}/ReportTestSupport.h
            ${CMAKE_CURRENT_LIST_DIR}/ReportRunnerTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/frmReportTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ReportTemplatesTest.cpp
    LIBS ris_test_support)
target_compile_definitions(data_reports_test PRIVATE RIS_PROGRAM_REPORTS="${PROJECT_SOURCE_DIR}/Reports")
