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
# Result entry: the saved result, the request and visit it shows, the staff
# lists, the viewer's address, and the saves with their versions.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ResultEntryProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ResultEntryProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ResultHistoryProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ResultHistoryProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ResultInquiryProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ResultInquiryProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ResultSaveProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ResultSaveProcedures.h)
