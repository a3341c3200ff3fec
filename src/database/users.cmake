# The password tables' demo employees.
target_sources(ris_app PRIVATE
    demo/DemoUsers.cpp demo/DemoUsers.h)
# The user-rights windows' procedures: the catalogue, rights and verify rights.
target_sources(ris_app PRIVATE
    procedures/UserRightsProcedures.cpp procedures/UserRightsProcedures.h)
