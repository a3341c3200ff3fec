target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ActivityLog.cpp ${CMAKE_CURRENT_LIST_DIR}/ActivityLog.h)
