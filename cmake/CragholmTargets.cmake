# cragholm_library(<name> DIR <folder> [DEPS <targets...>])
# A static library built from every .cpp below <folder> (found again whenever
# a file is added), with src/ as the include root, built only once the layer
# check (src/CMakeLists.txt) has passed.
function(cragholm_library name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
    # Sub-folders that are libraries of their own.
    foreach(sub IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "/${ARG_DIR}/${sub}/")
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        set(scope PUBLIC)
    else()
        # A layer with headers only (so far).
        add_library(${name} INTERFACE)
        set(scope INTERFACE)
    endif()
    add_dependencies(${name} cragholm_layer_check)
    target_include_directories(${name} ${scope} "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} ${scope} cragholm_options ${ARG_DEPS})
endfunction()

# cragholm_test(<name> DIR <folder> [DEPS <targets...>])
# One GoogleTest executable from every .cpp below tests/<folder>, registered
# with CTest test by test. Tests run from the source tree so that fixtures
# and resources are found by relative path, with SDL's headless drivers.
function(cragholm_test name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
    foreach(sub IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "/${ARG_DIR}/${sub}/")
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    target_link_libraries(${name} PRIVATE cragholm_test_support ${ARG_DEPS} GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name}
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT
            "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;CRAGHOLM_TEST=1;ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1")
endfunction()
