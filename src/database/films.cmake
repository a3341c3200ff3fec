# Film management: the film master's demo rows, the film stock line and the
# request of a films-wasted entry.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/FilmProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/FilmProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoFilms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoFilms.h)
# Film-folder borrowing: lending, return, the folder's exams and the status list.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/BorrowedFilmProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/BorrowedFilmProcedures.h)
