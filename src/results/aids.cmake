# Editing aids of the result text: they work on any rich-text box, so the
# interpretation build window can use them too.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/aids/EditorErrors.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aids/EditorErrors.h
    ${CMAKE_CURRENT_LIST_DIR}/aids/FormattingBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aids/FormattingBar.h
    ${CMAKE_CURRENT_LIST_DIR}/aids/clsRTFtable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aids/clsRTFtable.h
    ${CMAKE_CURRENT_LIST_DIR}/aids/TableCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aids/TableCommands.h
    ${CMAKE_CURRENT_LIST_DIR}/aids/frmTables.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aids/frmTables.h
    ${CMAKE_CURRENT_LIST_DIR}/aids/FileCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aids/FileCommands.h
    ${CMAKE_CURRENT_LIST_DIR}/aids/asRuler1.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aids/asRuler1.h
    ${CMAKE_CURRENT_LIST_DIR}/aids/PageCounter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aids/PageCounter.h
    ${CMAKE_CURRENT_LIST_DIR}/aids/ResultFormats.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aids/ResultFormats.h
    ${CMAKE_CURRENT_LIST_DIR}/aids/frmSymbols.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aids/frmSymbols.h
    ${CMAKE_CURRENT_LIST_DIR}/aids/frmResultFormat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aids/frmResultFormat.h
    ${CMAKE_CURRENT_LIST_DIR}/aids/ResultHistory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aids/ResultHistory.h
    ${CMAKE_CURRENT_LIST_DIR}/aids/ResultViewerBase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aids/ResultViewerBase.h
    ${CMAKE_CURRENT_LIST_DIR}/aids/frmPrevious.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aids/frmPrevious.h
    ${CMAKE_CURRENT_LIST_DIR}/aids/frmResultHistory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aids/frmResultHistory.h
    ${CMAKE_CURRENT_LIST_DIR}/aids/frmSearchInterpret.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aids/frmSearchInterpret.h
    ${CMAKE_CURRENT_LIST_DIR}/aids/clsInterpretation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aids/clsInterpretation.h)
