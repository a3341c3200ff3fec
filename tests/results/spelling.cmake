# The spell check with its dictionary, and dictation into the result text.
ris_add_test(test_results_spelling
    SOURCES entry/EntryFixture.cpp entry/EntryFixture.h
        spelling/SpellMeasuresTest.cpp spelling/DictionaryTest.cpp spelling/SpellCheckTest.cpp
        spelling/DictationTest.cpp spelling/PocketSphinxTest.cpp
        spelling/ResultWindowFixture.cpp spelling/ResultWindowFixture.h
    LIBS ris_test_support)
