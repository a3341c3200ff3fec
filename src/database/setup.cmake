target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/SetupProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/SetupProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoSetup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoSetup.h)
