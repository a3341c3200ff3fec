# risdb user: employees and their passwords.
target_sources(risdb PRIVATE UserCommand.cpp CommandErrors.h PasswordInput.cpp PasswordInput.h)
