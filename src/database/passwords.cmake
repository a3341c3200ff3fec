# Password checks and the build-menu's turn-around-time targets.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/PasswordProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/PasswordProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/procedures/TurnAroundProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/TurnAroundProcedures.h)
