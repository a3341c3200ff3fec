target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/LogProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/LogProcedures.h)
