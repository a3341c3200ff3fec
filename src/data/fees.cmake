# The doctors' fee lines and the data sources of the fee reports.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FeeProviders.cpp ${CMAKE_CURRENT_LIST_DIR}/FeeProviders.h
    ${CMAKE_CURRENT_LIST_DIR}/ReferrerIncome.cpp ${CMAKE_CURRENT_LIST_DIR}/ReferrerIncome.h)
