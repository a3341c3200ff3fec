# The spell check of the result text with its dictionary table, and dictation
# into the result text. Words are checked first against Debian's hunspell
# dictionaries (libhunspell-dev, hunspell-en-us, hunspell-en-med): well-kept
# English and medical word lists with their affix rules, which no table of ours
# could match.
# Only the library is linked: the header is included by its folder, so the
# program's other files keep their compile line.
pkg_check_modules(HUNSPELL REQUIRED hunspell)
target_link_libraries(ris_app PUBLIC ${HUNSPELL_LINK_LIBRARIES})
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/spelling/modSpellCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spelling/modSpellCheck.h
    ${CMAKE_CURRENT_LIST_DIR}/spelling/SpellDictionary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spelling/SpellDictionary.h
    ${CMAKE_CURRENT_LIST_DIR}/spelling/WordChecker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spelling/WordChecker.h
    ${CMAKE_CURRENT_LIST_DIR}/spelling/SpellCheckScan.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spelling/SpellCheckScan.h
    ${CMAKE_CURRENT_LIST_DIR}/spelling/frmSpellCheckWord.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spelling/frmSpellCheckWord.h
    ${CMAKE_CURRENT_LIST_DIR}/spelling/frmSpellCheckOptions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spelling/frmSpellCheckOptions.h
    ${CMAKE_CURRENT_LIST_DIR}/spelling/frmSpellCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spelling/frmSpellCheck.h
    ${CMAKE_CURRENT_LIST_DIR}/spelling/frmResultEntry_spelling.cpp)
