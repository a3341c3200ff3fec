# The result window's services: PACS viewing, file numbers, the radiologist
# pick list and the calcium scoring window.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/aids/PacsViewing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aids/PacsViewing.h
    ${CMAKE_CURRENT_LIST_DIR}/aids/frmSearchRadTechRMaster.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aids/frmSearchRadTechRMaster.h
    ${CMAKE_CURRENT_LIST_DIR}/aids/frmCalciumScoring.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aids/frmCalciumScoring.h
    ${CMAKE_CURRENT_LIST_DIR}/entry/frmResultEntry_services.cpp)
