# The generic pick list, the look-up pattern that opens it, and the new-patient
# registration its button starts: the look-up classes above and the service
# components beside the data services both use them.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SearchQuery.cpp ${CMAKE_CURRENT_LIST_DIR}/SearchQuery.h
    ${CMAKE_CURRENT_LIST_DIR}/frmSearch.cpp ${CMAKE_CURRENT_LIST_DIR}/frmSearch.h
    ${CMAKE_CURRENT_LIST_DIR}/LookupPattern.cpp ${CMAKE_CURRENT_LIST_DIR}/LookupPattern.h
    ${CMAKE_CURRENT_LIST_DIR}/NewPatientRegistration.cpp ${CMAKE_CURRENT_LIST_DIR}/NewPatientRegistration.h)
