# The look-ups of the data services over patients, accounts, doctors, the price
# list and stock.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PatientLookups.cpp ${CMAKE_CURRENT_LIST_DIR}/PatientLookups.h
    ${CMAKE_CURRENT_LIST_DIR}/RateLookups.cpp ${CMAKE_CURRENT_LIST_DIR}/RateLookups.h
    ${CMAKE_CURRENT_LIST_DIR}/DoctorLookups.cpp ${CMAKE_CURRENT_LIST_DIR}/DoctorLookups.h)
# The shared functions object and its previous-patient picker.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/clsFunction.cpp ${CMAKE_CURRENT_LIST_DIR}/clsFunction.h
    ${CMAKE_CURRENT_LIST_DIR}/OngoingMarker.cpp ${CMAKE_CURRENT_LIST_DIR}/OngoingMarker.h
    ${CMAKE_CURRENT_LIST_DIR}/frmListPrevPatients.cpp ${CMAKE_CURRENT_LIST_DIR}/frmListPrevPatients.h)
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PatientPickers.cpp ${CMAKE_CURRENT_LIST_DIR}/PatientPickers.h)
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/StockCard.cpp ${CMAKE_CURRENT_LIST_DIR}/StockCard.h)
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/NurseChecks.cpp ${CMAKE_CURRENT_LIST_DIR}/NurseChecks.h
    ${CMAKE_CURRENT_LIST_DIR}/RequestLookups.cpp ${CMAKE_CURRENT_LIST_DIR}/RequestLookups.h)
