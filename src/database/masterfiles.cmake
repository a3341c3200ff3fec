# The other modules' master files as the department reads them: demo rows and
# the look-up procedures over them.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ExamMasters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExamMasters.h
    ${CMAKE_CURRENT_LIST_DIR}/demo/RowInsert.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo/RowInsert.h
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoMasterFiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoMasterFiles.h)
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/functions/PatientFunctions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/functions/PatientFunctions.h
    ${CMAKE_CURRENT_LIST_DIR}/procedures/PatientProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/PatientProcedures.h)
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/RequestLookupProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/RequestLookupProcedures.h)
