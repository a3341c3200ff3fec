target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ChargeSlipNumbers.cpp ${CMAKE_CURRENT_LIST_DIR}/ChargeSlipNumbers.h
    ${CMAKE_CURRENT_LIST_DIR}/ReleaseFlag.cpp ${CMAKE_CURRENT_LIST_DIR}/ReleaseFlag.h
    ${CMAKE_CURRENT_LIST_DIR}/InputHelpers.cpp ${CMAKE_CURRENT_LIST_DIR}/InputHelpers.h)
# A stored text shown whole in a limited box.
target_sources(ris_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/StoredText.h)
