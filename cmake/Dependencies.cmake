# Every outside library comes from Debian 12 packages (scripts/install-deps).
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(Threads REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# Xlib, to outlive a display server that goes away (host/sdl/display_loss).
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
# The framework's physics world (src/tiralon/extras/physics).
pkg_check_modules(BOX2D REQUIRED IMPORTED_TARGET box2d)

if(CRAGHOLM_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()
if(CRAGHOLM_BENCH)
    find_package(benchmark REQUIRED)
    pkg_check_modules(LIBTCOD REQUIRED IMPORTED_TARGET libtcod)
endif()
