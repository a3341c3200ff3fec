# Editing aids of the result text: the components over a bare rich-text box.
ris_add_test(test_results_aids
    SOURCES aids/FormattingBarTest.cpp aids/TablesTest.cpp aids/FileCommandsTest.cpp
        aids/RulerAndCounterTest.cpp
    LIBS ris_test_support)
ris_add_test(test_results_history
    SOURCES entry/EntryFixture.cpp entry/EntryFixture.h aids/HistoryFixture.cpp aids/HistoryFixture.h
        aids/TemplatesTest.cpp aids/VersionsAndHistoryTest.cpp
        aids/ResultWindowKeepsTheReadingTest.cpp aids/ListsThroughTheResultWindowTest.cpp
        ../platform/richtext/ListCorpus.cpp ../platform/richtext/ListCorpus.h
    LIBS ris_test_support)
target_compile_definitions(test_results_history PRIVATE
    RIS_LIST_CORPUS="${PROJECT_SOURCE_DIR}/tests/platform/richtext/corpus")
