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
endfunction()

# One GoogleTest binary per tests/ folder.
function(zorblat2_tests name)
    cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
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
    else()
        gtest_discover_tests(${name}
            DISCOVERY_MODE PRE_TEST
            DISCOVERY_TIMEOUT 60)
    endif()
endfunction()
