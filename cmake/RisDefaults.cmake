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
    endif()
    if(RIS_PCH AND NOT target STREQUAL "ris_pch")
        # One precompiled header, built once, for every target (see ris_pch below).
        target_precompile_headers(${target} REUSE_FROM ris_pch)
    endif()
    if(RIS_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    endif()
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# The precompiled header every target shares: the Qt and standard headers nearly
# every file includes. It is built once, with the options every target has (the
# same defaults and Qt Core only: a module's macro that a target lacks, such as
# QT_GUI_LIB, would make GCC refuse the header there), instead of once per target.
if(RIS_PCH)
    add_library(ris_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
    ris_target_defaults(ris_pch)
    target_link_libraries(ris_pch PUBLIC Qt6::Core)
    target_precompile_headers(ris_pch PRIVATE
        <QString> <QStringList> <QVariant> <QList> <QHash> <QDate> <QDateTime>
        <memory> <optional> <functional>)
endif()

# A test executable of ours: sources, libraries, discovered by ctest.
function(ris_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    ris_target_defaults(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
    # Listing the tests starts the whole sanitized program: on a small or busy
    # machine that takes longer than the default five seconds.
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
