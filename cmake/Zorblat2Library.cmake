# One static library per folder, made of every source in it (sources are
# picked up by glob so that new files need no list edits).
function(zorblat2_library name)
    cmake_parse_arguments(ARG "" "" "EXCLUDE;LINK" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
    foreach(ex IN LISTS ARG_EXCLUDE)
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
    endforeach()
    if(NOT sources)
        # A folder that has no code yet still yields a linkable library.
        set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
        if(NOT EXISTS ${stub})
            file(WRITE ${stub} "// placeholder translation unit\n")
        endif()
        set(sources ${stub})
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
    if(ZORBLAT2_LIBRARY_PCH)
        target_precompile_headers(${name} REUSE_FROM ${ZORBLAT2_LIBRARY_PCH})
    endif()
endfunction()

# The standard headers the libraries read most, parsed once for all those
# that zorblat2_library() makes after ZORBLAT2_LIBRARY_PCH names it: their
# parsing was about a third of a library file's compile time. A precompiled
# header holds only for the flags it was made with, so it is made where the
# libraries are, with their flags and with the platform's packages, whose
# definitions (-D_XOPEN_SOURCE...) every library gets through the platform.
function(zorblat2_library_pch name)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    if(NOT EXISTS ${source})
        file(WRITE ${source} "// the precompiled header's own translation unit\n")
    endif()
    add_library(${name} OBJECT ${source})
    target_link_libraries(${name} PRIVATE
        PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::FREETYPE PkgConfig::FONTCONFIG X11::X11)
    target_precompile_headers(${name} PRIVATE
        <algorithm> <array> <cmath> <cstdint> <cstdio> <cstring> <deque> <functional> <map> <memory>
        <optional> <stdexcept> <string> <string_view> <vector>)
endfunction()

# One GoogleTest binary per tests/ folder. Its files compile in batches of
# eight, each batch one translation unit (a unity build): what GoogleTest's
# macros and the shared headers instantiate is generated once per batch, not
# once per file, and the tests compile in about half the time. No file
# reaches into the next: each keeps everything after its includes in the
# namespace ZORBLAT2_TEST_FILE, a name the build makes unique per file (for
# a file compiled alone too), and undefines the macros it defines
# (tests/batches checks both). A file whose system headers define macros is
# named after ALONE, with the reason beside it, and compiled by itself.
function(zorblat2_tests name)
    cmake_parse_arguments(ARG "" "" "LINK;ALONE" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8
        UNITY_BUILD_UNIQUE_ID ZORBLAT2_TEST_FILE)
    foreach(file IN LISTS ARG_ALONE)
        set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
    # The tests' own code is thin over the libraries it drives: unoptimised
    # it compiles in about half the time and runs about as fast.
    target_compile_options(${name} PRIVATE -O0)
    # The headers every test file reads, parsed once (tests/CMakeLists.txt).
    target_precompile_headers(${name} REUSE_FROM zorblat2_testpch)
    # The common main (tests/support/TestMain.cpp) sets the test environment:
    # a list-valued ENVIRONMENT property does not survive test discovery.
    target_link_libraries(${name} PRIVATE ${ARG_LINK} zorblat2_testsupport zorblat2_testmain GTest::gtest GTest::gmock)
    if(ZORBLAT2_TESTS_PER_BINARY)
        add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
        # A fresh tree has no times of earlier runs: the binaries with the
        # most test files, the longest as a rule, start first, so that none
        # of them runs alone at the end.
        list(LENGTH sources count)
        math(EXPR cost "10 * ${count}")
        set_tests_properties(${name} PROPERTIES COST ${cost})
    else()
        gtest_discover_tests(${name}
            DISCOVERY_MODE PRE_TEST
            DISCOVERY_TIMEOUT 60)
    endif()
endfunction()
