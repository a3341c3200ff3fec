# The money rule of the money reports and their data sources.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/MoneyLines.cpp ${CMAKE_CURRENT_LIST_DIR}/MoneyLines.h
    ${CMAKE_CURRENT_LIST_DIR}/MoneyProviders.cpp ${CMAKE_CURRENT_LIST_DIR}/MoneyProviders.h)
