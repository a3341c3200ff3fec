# The current section, the set-up options, slip numbers, logs, the release flag
# and the input helpers.
ris_add_test(data_setup_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SetupTestSupport.cpp ${CMAKE_CURRENT_LIST_DIR}/SetupTestSupport.h
            ${CMAKE_CURRENT_LIST_DIR}/CurrentSectionTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RadioSetupTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RadioSetupMarkUpsTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ChargeSlipTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/SlipRaceTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/LogTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ReleaseFlagTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/InputHelpersTest.cpp
    LIBS ris_test_support)

# A workstation taking slip numbers in a separate process (see SlipWorker.cpp);
# the benchmarks use it too.
add_executable(ris_slip_worker ${CMAKE_CURRENT_LIST_DIR}/SlipWorker.cpp)
ris_target_defaults(ris_slip_worker)
target_link_libraries(ris_slip_worker PRIVATE ris_app)
target_compile_definitions(data_setup_test PRIVATE SLIP_WORKER_PATH="$<TARGET_FILE:ris_slip_worker>")
add_dependencies(data_setup_test ris_slip_worker)
