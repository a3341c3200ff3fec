# Result printing: the print row, the page parts and logos, the page layout on
# screen and paper, the report-template prints and the print preview.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/printing/Composition.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printing/Composition.h
    ${CMAKE_CURRENT_LIST_DIR}/printing/PageLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printing/PageLayout.h
    ${CMAKE_CURRENT_LIST_DIR}/printing/PrintInputs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printing/PrintInputs.h
    ${CMAKE_CURRENT_LIST_DIR}/printing/PrintRow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printing/PrintRow.h
    ${CMAKE_CURRENT_LIST_DIR}/printing/ResultPage.h
    ${CMAKE_CURRENT_LIST_DIR}/printing/ResultPrintCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printing/ResultPrintCommands.h
    ${CMAKE_CURRENT_LIST_DIR}/printing/SiteLogos.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printing/SiteLogos.h
    ${CMAKE_CURRENT_LIST_DIR}/printing/frmPreview.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printing/frmPreview.h)
