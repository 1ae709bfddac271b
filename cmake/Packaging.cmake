# The Debian package, made by CPack from the install rules (scripts/package.sh
# runs it). The library dependencies are computed by dpkg-shlibdeps from what
# the programs actually link; the fonts are named because the game looks them
# up by family at run time, which no linker sees.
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
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation2, fonts-paratype, fonts-wine")
# Qt's own dialog texts in Russian; the game runs, in English dialogs, without.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# The synopsis line, then the long description; CPack indents it for the
# control file and turns the empty line into a paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "arcade game: a square policeman catches troublemakers
You are a square policeman in a town seen from above: catch the red circles
by touching them, blow up yellow ellipses with radio-controlled grenades if
you must, and never harm a green square. Six towns from easy to hard, a
random town generator, a level editor, local player accounts and a
championship table. Everything on screen is in Russian.

The package also holds equilo-sim, which plays a level with no window from
a key script and prints a JSON trace, for level designers and replays.")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
