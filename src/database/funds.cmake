# The procedures of charge pricing: sponsor funds.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/FundProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/FundProcedures.h)
