# Flags shared by every target of the project (added through cragholm_options).
add_library(cragholm_options INTERFACE)
target_compile_options(cragholm_options INTERFACE
    -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    # Prices and upgrades must round the same on every machine.
    -ffp-contract=off)
# A local shadowing a local (clang has no such narrow form of -Wshadow).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(cragholm_options INTERFACE -Wshadow=local)
endif()
# g++ 12 reports std::string copies of its own library, inlined at -O2, as
# overlapping memcpy calls (-Wrestrict); g++ 13 no longer does. Off there only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(cragholm_options INTERFACE -Wno-restrict)
endif()
if(CRAGHOLM_WERROR)
    target_compile_options(cragholm_options INTERFACE -Werror)
endif()
if(CRAGHOLM_FUZZ)
    # Coverage for libFuzzer everywhere; the fuzz programs link its main.
    target_compile_options(cragholm_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
if(CRAGHOLM_SANITIZE)
    target_compile_options(cragholm_options INTERFACE
        -fsanitize=address,undefined,float-cast-overflow
        -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
    # (g++ leaves a double too large for its integer out of "undefined".)
    target_link_options(cragholm_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
if(CRAGHOLM_FUZZ AND CRAGHOLM_SANITIZE)
    # clang 14 cannot emit its function-type check in coroutines compiled
    # with coverage ("Cannot represent a difference across sections").
    target_compile_options(cragholm_options INTERFACE -fno-sanitize=function)
endif()
