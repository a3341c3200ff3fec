# Result verification tests: each test target is listed here as it is added.
ris_add_test(test_results_fingerprint
    SOURCES verification/FingerprintReaderTest.cpp
    LIBS ris_test_support)
