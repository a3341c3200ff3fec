# The result window's services: PACS, file numbers, the radiologist pick list
# and the calcium scoring window.
ris_add_test(test_results_services
    SOURCES entry/EntryFixture.cpp entry/EntryFixture.h entry/ResultServicesTest.cpp
    LIBS ris_test_support)
