# Result entry tests: each test target is listed here as it is added.
ris_add_test(test_results_entry
    SOURCES entry/EntryFixture.cpp entry/EntryFixture.h entry/ResultSaveTest.cpp
        entry/frmResultEntryTest.cpp
    LIBS ris_test_support)
