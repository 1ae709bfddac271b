# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made by CPack from the install rules (scripts/package.sh
# runs it). The library dependencies are computed by dpkg-shlibdeps from what
# the programs actually link; the fonts are named because the game looks them
# up by family at run time, which no linker sees.
# Where the programs go. Debian keeps games in /usr/games (the package build
# sets this to "games"); the programs then also get links in the usual bindir,
# so /usr/bin/equilo starts the game too. The game finds its levels from its
# real folder, so both layouts work.
set(EQUILO_PROGRAM_INSTALL_DIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
    "Folder, under the prefix, of the installed programs")

# equilo_install_program(<target>): installs the program, and its link in
# bindir when the programs live elsewhere.
function(equilo_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${EQUILO_PROGRAM_INSTALL_DIR})
  if(NOT EQUILO_PROGRAM_INSTALL_DIR STREQUAL CMAKE_INSTALL_BINDIR)
    file(RELATIVE_PATH program ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
         ${CMAKE_INSTALL_PREFIX}/${EQUILO_PROGRAM_INSTALL_DIR}/${target})
    set(link ${CMAKE_CURRENT_BINARY_DIR}/links/${target})
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/links)
    file(CREATE_LINK ${program} ${link} SYMBOLIC)
    install(FILES ${link} DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endfunction()

set(EQUILO_DEB_RELEASE 1)
set(EQUILO_PACKAGE_VERSION "${PROJECT_VERSION}-${EQUILO_DEB_RELEASE}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME equilo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Эквило team <team@equilo.games>")
set(CPACK_PACKAGE_VENDOR "Эквило team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: a square policeman catches troublemakers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME equilo)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${EQUILO_DEB_RELEASE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Эквило team <team@equilo.games>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/equilo/equilo")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libpq5 and libsodium23 come from the shared-library scan as well (through
# equilo-club); named here so that they stay dependencies whatever links them:
# the game loads both at run time, as it does the sound libraries and SDL,
# out of the scan's sight.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, fonts-liberation2, fonts-paratype, libpq5, libsodium23, libopenal1, libsndfile1, libasound2, libsdl2-2.0-0")
# Qt's own dialog texts in Russian; the game runs, in English dialogs, without.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# The long description under the summary line; CPack indents it for the
# control file and turns the empty line into a paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "You are a square policeman in a town seen from above: catch the red circles
by touching them, blow up yellow ellipses with radio-controlled grenades if
you must, and never harm a green square. Six towns from easy to hard, a
random town generator, a level editor, local player accounts and a
championship table, kept on one machine or shared by a club of machines in a
PostgreSQL database. It speaks Russian or English, and plays from the
keyboard or a gamepad.

The package also holds equilo-sim, which plays a level with no window from
a key script and prints a JSON trace, for level designers and replays, and
equilo-club, which sets up a club's database.")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
