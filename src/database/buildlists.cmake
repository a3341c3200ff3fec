# Build files: the result form formats' procedures and the quantitative result
# table's demo rows.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/FormFormatProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/FormFormatProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/procedures/RequestDoctorProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/RequestDoctorProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoBuildLists.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoBuildLists.h)
