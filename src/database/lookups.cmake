target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/LookupProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/LookupProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/procedures/PickerProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/PickerProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoLookups.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoLookups.h)
