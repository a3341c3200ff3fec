# Result entry: its sources are listed here as they are added.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/entry/ResultText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry/ResultText.h
    ${CMAKE_CURRENT_LIST_DIR}/entry/ResultSave.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry/ResultSave.h
    ${CMAKE_CURRENT_LIST_DIR}/entry/ResultEntryData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry/ResultEntryData.h)
