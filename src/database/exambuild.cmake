# The exam build: the exam list, the exam's extras, its save and default film,
# and the format and film pick lists.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ExamBuildProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ExamBuildProcedures.h)
