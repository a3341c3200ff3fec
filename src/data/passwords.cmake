target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/modEncryption.cpp ${CMAKE_CURRENT_LIST_DIR}/modEncryption.h
    ${CMAKE_CURRENT_LIST_DIR}/OpdPassword.cpp ${CMAKE_CURRENT_LIST_DIR}/OpdPassword.h
    ${CMAKE_CURRENT_LIST_DIR}/PasswordImport.cpp ${CMAKE_CURRENT_LIST_DIR}/PasswordImport.h
    ${CMAKE_CURRENT_LIST_DIR}/PasswordVerification.cpp ${CMAKE_CURRENT_LIST_DIR}/PasswordVerification.h)
