# The password tables' demo employees.
target_sources(ris_app PRIVATE
    demo/DemoUsers.cpp demo/DemoUsers.h)
