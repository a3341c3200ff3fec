# The procedures of request entry and the numbers they take.
ris_add_test(test_database_requests
    SHARD_SIZE 6
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/RequestProceduresTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RequestGeneratorTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/GeneratedDepartmentRecordsTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/DemoRequestsTest.cpp
    LIBS ris_test_support)
# The generator is also run as the tool, to be killed in the middle of a load.
target_compile_definitions(test_database_requests PRIVATE RISDB_PATH="$<TARGET_FILE:risdb>")
add_dependencies(test_database_requests risdb)
