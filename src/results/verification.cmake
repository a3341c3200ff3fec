# Result verification: its sources are listed here as they are added.
target_sources(ris_app PRIVATE
    verification/FingerprintStore.cpp verification/FingerprintStore.h
    verification/frmFingerPrintScan.cpp verification/frmFingerPrintScan.h
    verification/frmRegFingerPrint.cpp verification/frmRegFingerPrint.h
    verification/VerificationWindows.cpp verification/VerificationWindows.h)
target_sources(ris_app PRIVATE
    verification/VerifyChecks.cpp verification/VerifyChecks.h)
target_sources(ris_app PRIVATE
    verification/VerifierIdentification.cpp verification/VerifierIdentification.h)
