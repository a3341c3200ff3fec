# The main window's polls and the user-log viewer's search.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/MainWindowProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/MainWindowProcedures.h)
