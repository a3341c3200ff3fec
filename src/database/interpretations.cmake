# The coded interpretations' build: list, check, insert, update, delete and the
# result-table template.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/InterpretationProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/InterpretationProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoInterpretations.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoInterpretations.h)
