# Result entry: its sources are listed here as they are added.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/entry/ResultText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry/ResultText.h
    ${CMAKE_CURRENT_LIST_DIR}/entry/ResultSave.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry/ResultSave.h
    ${CMAKE_CURRENT_LIST_DIR}/entry/StoredReading.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry/StoredReading.h
    ${CMAKE_CURRENT_LIST_DIR}/entry/ResultSetup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry/ResultSetup.h
    ${CMAKE_CURRENT_LIST_DIR}/entry/ResultEntryData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry/ResultEntryData.h
    ${CMAKE_CURRENT_LIST_DIR}/entry/clsNucmed.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry/clsNucmed.h
    ${CMAKE_CURRENT_LIST_DIR}/entry/ResultEntryWindows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry/ResultEntryWindows.h
    ${CMAKE_CURRENT_LIST_DIR}/entry/frmResultEntry.h
    ${CMAKE_CURRENT_LIST_DIR}/entry/frmResultEntry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry/frmResultEntry_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry/frmResultEntry_data.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry/frmResultEntry_staff.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry/frmResultEntry_save.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry/frmResultEntry_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry/frmResultEntry_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry/frmResultEntry_aids.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry/frmResultEntry_history.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry/frmResultEntry_films.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry/frmResultEntry_supplies.cpp)
