# The procedures of charge pricing: sponsor funds and out-patient discounts.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/FundProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/FundProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/procedures/DiscountProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/DiscountProcedures.h)
