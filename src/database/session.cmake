# The sign-in's procedures and the demo employees' rights.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/SessionProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/SessionProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoRights.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoRights.h)
