# Result verification tests: each test target is listed here as it is added.
ris_add_test(test_results_fingerprint
    SOURCES verification/FingerprintReaderTest.cpp
    LIBS ris_test_support)
ris_add_test(test_results_verification
    SOURCES
        verification/VerificationFixture.cpp verification/VerificationFixture.h
        verification/VerifyChecksTest.cpp
        verification/VerifierIdentificationTest.cpp
        verification/frmFingerPrintScanTest.cpp
        verification/frmRegFingerPrintTest.cpp
    LIBS ris_test_support)
