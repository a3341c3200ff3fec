# The procedures of result entry, verification and printing, and the demo results.
target_sources(ris_app PRIVATE
    procedures/FingerprintProcedures.cpp procedures/FingerprintProcedures.h)
