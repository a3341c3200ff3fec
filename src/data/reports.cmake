# The report runner and the report window.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ReportProviders.cpp ${CMAKE_CURRENT_LIST_DIR}/ReportProviders.h
    ${CMAKE_CURRENT_LIST_DIR}/LogbookRows.cpp ${CMAKE_CURRENT_LIST_DIR}/LogbookRows.h
    ${CMAKE_CURRENT_LIST_DIR}/ReportRunner.cpp ${CMAKE_CURRENT_LIST_DIR}/ReportRunner.h
    ${CMAKE_CURRENT_LIST_DIR}/ReportServices.cpp ${CMAKE_CURRENT_LIST_DIR}/ReportServices.h
    ${CMAKE_CURRENT_LIST_DIR}/frmReport.cpp ${CMAKE_CURRENT_LIST_DIR}/frmReport.h)
