# Flags shared by every target of the project (added through cragholm_options).
add_library(cragholm_options INTERFACE)
target_compile_options(cragholm_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
    # Prices and upgrades must round the same on every machine.
    -ffp-contract=off)
# g++ 12 reports std::string copies of its own library, inlined at -O2, as
# overlapping memcpy calls (-Wrestrict); g++ 13 no longer does. Off there only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(cragholm_options INTERFACE -Wno-restrict)
endif()
if(CRAGHOLM_WERROR)
    target_compile_options(cragholm_options INTERFACE -Werror)
endif()
if(CRAGHOLM_SANITIZE)
    target_compile_options(cragholm_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(cragholm_options INTERFACE -fsanitize=address,undefined)
endif()
