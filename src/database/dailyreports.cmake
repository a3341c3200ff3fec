# The procedures that prepare the one-day reports and the in-patient census.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/DailyReportProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/DailyReportProcedures.h)
