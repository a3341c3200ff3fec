# risdb set-opd-password and import-passwords: the shared build password and
# an older installation's passwords.
target_sources(risdb PRIVATE PasswordCommands.cpp)
