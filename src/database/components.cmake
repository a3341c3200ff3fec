target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ComponentProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ComponentProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoComponents.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoComponents.h)
