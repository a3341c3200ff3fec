# Result entry tests: each test target is listed here as it is added.
ris_add_test(test_results_entry
    SOURCES entry/EntryFixture.cpp entry/EntryFixture.h entry/ResultSaveTest.cpp
        entry/frmResultEntryTest.cpp entry/frmResultEntryFilmsTest.cpp
    LIBS ris_test_support)
ris_add_test(test_results_commands
    SHARD_SIZE 8
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/../data/ReportTestSupport.cpp ${CMAKE_CURRENT_LIST_DIR}/../data/ReportTestSupport.h
        ${CMAKE_CURRENT_LIST_DIR}/../data/SetupTestSupport.cpp ${CMAKE_CURRENT_LIST_DIR}/../data/SetupTestSupport.h
        entry/EntryFixture.cpp entry/EntryFixture.h entry/ResultCommandsTest.cpp
    LIBS ris_test_support)
target_compile_definitions(test_results_commands PRIVATE RIS_PROGRAM_REPORTS="${PROJECT_SOURCE_DIR}/Reports")
