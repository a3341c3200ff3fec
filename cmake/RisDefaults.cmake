# One place for the settings every target of ours gets.
function(ris_target_defaults target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_compile_definitions(${target} PRIVATE
        QT_NO_CAST_TO_ASCII
        QT_RESTRICTED_CAST_FROM_ASCII
        QT_NO_CAST_FROM_BYTEARRAY
        QT_NO_FOREACH
        QT_USE_QSTRINGBUILDER
        QT_DISABLE_DEPRECATED_BEFORE=0x060400)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
        -Wimplicit-fallthrough -Wold-style-cast -Wformat=2)
    if(RIS_WARNINGS_FATAL)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(RIS_SANITIZE)
        target_compile_options(${target} PRIVATE
            -fsanitize=address,undefined -fno-sanitize-recover=undefined
            -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
        target_link_options(${target} PUBLIC -fsanitize=address,undefined)
        # The program's own code is lightly optimised in a sanitized debug build:
        # it compiles in about the same time, runs the tests faster, and keeps
        # half the sanitizers' data, which every test process relocates as it
        # starts and the leak checker scans as it ends. The tests' own code,
        # mostly the test framework's macros, compiles a third slower so and
        # stays unoptimised; it is not checked for calls through a pointer to an
        # object of another class (the program's code is), a check that takes a
        # third of its compile time for code that only looks objects up by name
        # and type.
        if(RIS_TEST_CODE)
            target_compile_options(${target} PRIVATE -fno-sanitize=vptr)
        else()
            target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O1>)
        endif()
    endif()
    if(RIS_PCH AND NOT target MATCHES "^ris_pch")
        # One precompiled header, built once, for every target (see ris_pch below);
        # the tests' own when their code is compiled with other options.
        if(RIS_TEST_CODE AND TARGET ris_pch_tests)
            target_precompile_headers(${target} REUSE_FROM ris_pch_tests)
        else()
            target_precompile_headers(${target} REUSE_FROM ris_pch)
        endif()
    endif()
    if(RIS_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
        if(TARGET ris_batch_names_check)
            add_dependencies(${target} ris_batch_names_check)
        endif()
        # A file included into a unity source counts as a header to GCC, which then
        # warns about a test fixture in an anonymous namespace; one source file
        # alone never gets the warning.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        endif()
    endif()
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    # No <target>_EXPORTS macro for shared libraries (every symbol is exported
    # anyway): objects compile the same either way and the compiler cache serves
    # both.
    set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
endfunction()

# The precompiled header every target shares: the Qt and standard headers nearly
# every file includes. It is built once, with the options every target has (the
# same defaults and Qt Core only: a module's macro that a target lacks, such as
# QT_GUI_LIB, would make GCC refuse the header there), instead of once per target.
function(ris_add_pch name)
    add_library(${name} STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
    ris_target_defaults(${name})
    target_link_libraries(${name} PUBLIC Qt6::Core)
    target_precompile_headers(${name} PRIVATE
        <QString> <QStringList> <QVariant> <QList> <QHash> <QDate> <QDateTime>
        <memory> <optional> <functional>)
endfunction()
if(RIS_PCH)
    ris_add_pch(ris_pch)
endif()

# How many test cases the sources declare, one of each engine counted for a
# parameterised test: what the shards below are sized from.
function(ris_count_test_cases out)
    set(count 0)
    foreach(src ${ARGN})
        if(NOT src MATCHES "\\.cpp$")
            continue()
        endif()
        if(NOT IS_ABSOLUTE "${src}")
            set(src "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
        endif()
        file(STRINGS "${src}" plain REGEX "^(TEST|TEST_F|TYPED_TEST)\\(")
        file(STRINGS "${src}" perEngine REGEX "^TEST_P\\(")
        list(LENGTH plain p)
        list(LENGTH perEngine e)
        math(EXPR count "${count} + ${p} + 2 * ${e}")
    endforeach()
    set(${out} ${count} PARENT_SCOPE)
endfunction()

# Meta-object code only for a target that has some: most test programs declare
# no QObject class of their own, and running moc over their sources and compiling
# its empty output costs each of them a few seconds of the build.
function(ris_moc_only_where_needed target)
    foreach(src ${ARGN})
        if(NOT IS_ABSOLUTE "${src}")
            set(src "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
        endif()
        get_filename_component(dir "${src}" DIRECTORY)
        get_filename_component(stem "${src}" NAME_WE)
        # moc also reads the header beside a source file, listed or not.
        foreach(file "${src}" "${dir}/${stem}.h")
            if(EXISTS "${file}")
                file(STRINGS "${file}" meta REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA|moc_")
                if(meta)
                    return()
                endif()
            endif()
        endforeach()
    endforeach()
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# A test executable of ours: sources, libraries, and its runs for ctest.
#
# Each run is one process that takes a shard of the executable's cases (GoogleTest's
# own sharding), not one process per case: starting a sanitized executable and
# checking it for leaks at exit costs about two seconds of processor time, more
# than most cases take, and the database templates a process makes are then shared
# by every case of its shard. SHARD_SIZE is about how many cases one run takes; to
# run one case, start the executable with --gtest_filter.
#
# COST is about how many seconds one of its runs takes, as measured, for the few
# executables whose runs are long (the walks, the account check of a generated
# month): ctest starts the costliest runs first, so on a clean clone, with no
# times of its own yet, the longest runs do not start last and run on alone
# while the other cores have nothing left to do.
set(RIS_TEST_SHARD_SIZE 16 CACHE STRING "About how many test cases one ctest run takes")
function(ris_add_test name)
    cmake_parse_arguments(ARG "" "SHARD_SIZE;COST" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    ris_target_defaults(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
    if(NOT ARG_SHARD_SIZE)
        set(ARG_SHARD_SIZE ${RIS_TEST_SHARD_SIZE})
    endif()
    ris_count_test_cases(cases ${ARG_SOURCES})
    ris_moc_only_where_needed(${name} ${ARG_SOURCES})
    math(EXPR shards "(${cases} + ${ARG_SHARD_SIZE} - 1) / ${ARG_SHARD_SIZE}")
    if(shards LESS 1)
        set(shards 1)
    endif()
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
        math(EXPR number "${index} + 1")
        set(run "${name}[${number}/${shards}]")
        add_test(NAME "${run}" COMMAND ${name} --gtest_brief=1
            WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        set_tests_properties("${run}" PROPERTIES ENVIRONMENT
            "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index};LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
        if(ARG_COST)
            set_tests_properties("${run}" PROPERTIES COST ${ARG_COST})
        endif()
    endforeach()
endfunction()
