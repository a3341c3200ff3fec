# The administrator override and the acting employee.
target_sources(ris_app PRIVATE
    AdministratorOverride.cpp AdministratorOverride.h)
