# The procedures of result entry, verification and printing, and the demo results.
target_sources(ris_app PRIVATE
    procedures/FingerprintProcedures.cpp procedures/FingerprintProcedures.h)
# Result printing: the print rows, page alignment and page templates.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ResultPrintProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ResultPrintProcedures.h)
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoResultPrinting.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoResultPrinting.h)
