# The procedures that prepare reports.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ReportProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ReportProcedures.h)
