# risdb user: employees and their passwords.
target_sources(risdb PRIVATE UserCommand.cpp)
