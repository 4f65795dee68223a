# Installing the game on a Linux desktop: `cmake --install` (or `make install`
# with PREFIX and DESTDIR), and the .deb package made by CPack.
#
# The binary goes to CRAGHOLM_INSTALL_BINDIR and the data (resources/, lang/,
# config-overrides, version.txt) to CRAGHOLM_INSTALL_DATADIR; a distribution
# that keeps games apart sets them to "games" and "share/games/cragholm", as
# `make package` does for the .deb. The game finds its data relative to its
# own executable, so the installed tree can be moved as a whole.
include(GNUInstallDirs)

set(CRAGHOLM_INSTALL_BINDIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING
    "Where the game's binary is installed, under the prefix (bin, or games)")
set(CRAGHOLM_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/cragholm" CACHE STRING
    "Where the game's data is installed, under the prefix")

# The data folder as seen from the binary's folder.
file(RELATIVE_PATH cragholm_data_from_bin "/prefix/${CRAGHOLM_INSTALL_BINDIR}"
    "/prefix/${CRAGHOLM_INSTALL_DATADIR}")
if(IS_ABSOLUTE "${CRAGHOLM_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CRAGHOLM_INSTALL_DATADIR}")
    message(FATAL_ERROR "CRAGHOLM_INSTALL_BINDIR and CRAGHOLM_INSTALL_DATADIR are relative to the prefix")
endif()
set_property(SOURCE "${PROJECT_SOURCE_DIR}/src/app/data_folder.cpp" TARGET_DIRECTORY cragholm_app
    APPEND PROPERTY
    COMPILE_DEFINITIONS "CRAGHOLM_DATA_FROM_EXECUTABLE=\"${cragholm_data_from_bin}\"")

# The release: the version of version.txt, dated by the commit that last
# changed it (the configure day outside a git checkout).
# A new version reconfigures the build, so the metainfo and the package follow it.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/version.txt")
file(STRINGS "${PROJECT_SOURCE_DIR}/version.txt" CRAGHOLM_VERSION LIMIT_COUNT 1)
string(STRIP "${CRAGHOLM_VERSION}" CRAGHOLM_VERSION)
set(CRAGHOLM_RELEASE_DATE "")
find_package(Git QUIET)
if(GIT_FOUND)
    execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%cs -- version.txt
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE CRAGHOLM_RELEASE_DATE
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT CRAGHOLM_RELEASE_DATE)
    string(TIMESTAMP CRAGHOLM_RELEASE_DATE "%Y-%m-%d" UTC)
endif()

set(cragholm_id org.cragholm.Cragholm)
set(cragholm_pkg "${PROJECT_SOURCE_DIR}/packaging")
configure_file("${cragholm_pkg}/${cragholm_id}.metainfo.xml.in"
    "${PROJECT_BINARY_DIR}/packaging/${cragholm_id}.metainfo.xml" @ONLY)

# Who answers for the package: its control file and its changelog name them.
set(CRAGHOLM_PACKAGE_MAINTAINER
    "The Cragholm team <maintainers@users.noreply.c-seed-dddf5160.example>" CACHE STRING
    "The package's maintainer, as \"Name <address>\"")

# The man page, gzipped with no name or time in its header.
find_program(CRAGHOLM_GZIP gzip REQUIRED)
add_custom_command(OUTPUT "${PROJECT_BINARY_DIR}/packaging/cragholm.6.gz"
    COMMAND "${CMAKE_COMMAND}" -E copy "${cragholm_pkg}/cragholm.6"
        "${PROJECT_BINARY_DIR}/packaging/cragholm.6"
    COMMAND "${CRAGHOLM_GZIP}" -9nf "${PROJECT_BINARY_DIR}/packaging/cragholm.6"
    DEPENDS "${cragholm_pkg}/cragholm.6"
    COMMENT "Compressing the man page"
    VERBATIM)

# The copyright file, from LICENSE, the credits and the fonts' licences.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB cragholm_font_licences "${PROJECT_SOURCE_DIR}/resources/common/Common/fonts/LICENSE*"
    "${PROJECT_SOURCE_DIR}/resources/common/Common/fonts/*/LICENSE*")
add_custom_command(OUTPUT "${PROJECT_BINARY_DIR}/packaging/copyright"
    COMMAND Python3::Interpreter "${cragholm_pkg}/make-copyright.py" "${PROJECT_SOURCE_DIR}"
        "${PROJECT_BINARY_DIR}/packaging/copyright"
    DEPENDS "${cragholm_pkg}/make-copyright.py" "${PROJECT_SOURCE_DIR}/LICENSE"
        "${PROJECT_SOURCE_DIR}/resources/CREDITS.md" ${cragholm_font_licences}
    COMMENT "Writing the copyright file"
    VERBATIM)
# The changelog, from the desktop release notes.
add_custom_command(OUTPUT "${PROJECT_BINARY_DIR}/packaging/changelog.gz"
    COMMAND Python3::Interpreter "${cragholm_pkg}/make-changelog.py" "${PROJECT_SOURCE_DIR}"
        "${CRAGHOLM_VERSION}" "${CRAGHOLM_PACKAGE_MAINTAINER}"
        "${PROJECT_BINARY_DIR}/packaging/changelog.gz"
    DEPENDS "${cragholm_pkg}/make-changelog.py" "${PROJECT_SOURCE_DIR}/lang/en.json"
        "${PROJECT_SOURCE_DIR}/version.txt"
    COMMENT "Writing the changelog"
    VERBATIM)
# The documents an install holds beside the program and its data.
add_custom_target(cragholm_copyright ALL DEPENDS "${PROJECT_BINARY_DIR}/packaging/copyright"
    "${PROJECT_BINARY_DIR}/packaging/changelog.gz" "${PROJECT_BINARY_DIR}/packaging/cragholm.6.gz")

install(TARGETS cragholm RUNTIME DESTINATION "${CRAGHOLM_INSTALL_BINDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/resources" "${PROJECT_SOURCE_DIR}/lang"
    DESTINATION "${CRAGHOLM_INSTALL_DATADIR}")
install(FILES "${PROJECT_SOURCE_DIR}/config-overrides" "${PROJECT_SOURCE_DIR}/version.txt"
    DESTINATION "${CRAGHOLM_INSTALL_DATADIR}")
install(FILES "${cragholm_pkg}/${cragholm_id}.desktop"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PROJECT_BINARY_DIR}/packaging/${cragholm_id}.metainfo.xml"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${cragholm_pkg}/icons/hicolor" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
install(FILES "${PROJECT_BINARY_DIR}/packaging/cragholm.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${PROJECT_BINARY_DIR}/packaging/copyright" "${PROJECT_BINARY_DIR}/packaging/changelog.gz"
    DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/cragholm")

# The .deb: `cmake --build <dir> --target package`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cragholm)
set(CPACK_PACKAGE_VERSION "${CRAGHOLM_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Cragholm team")
set(CPACK_PACKAGE_CONTACT "${CRAGHOLM_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fantasy dungeon-crawler board game")
# Lines of at most 80 characters; CPack indents them for the control file.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Create a hero, equip it in the village and play the quests of a campaign"
    "on a board of square tiles under a fog of war. Monsters chase you in real"
    "time, and fights are resolved with white and black attack and defense dice."
    "Find loot, disarm traps, open doors with their keys, and bring your hero"
    "back to the village to grow stronger."
    ""
    "Heroes are saved between sessions and a running quest is quick-saved as"
    "you play. Everything in the world is data that mods can add to.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY cragholm)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
