#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game optimised (RelWithDebInfo, the build the tests run; CPack
# strips the debugging information from the packaged programs) and makes the
# Debian package equilo_VERSION-REVISION_ARCH.deb in the top folder, for
# `apt-get install ./equilo_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

# Debian's hardening flags (stack protector, fortified calls, read-only
# relocations bound at start-up, format checks), as a Debian build uses them.
# CMake takes CXXFLAGS and LDFLAGS from the environment at the first
# configure; the preprocessor's flags go in with the compiler's.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
CFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS CFLAGS LDFLAGS

rm -rf build-package
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEQUILO_TESTS=OFF -DEQUILO_BENCH=OFF \
      -DCMAKE_INSTALL_PREFIX=/usr -DEQUILO_PROGRAM_INSTALL_DIR=games >/dev/null
cmake --build build-package
(cd build-package && cpack -G DEB)
rm -f equilo_*.deb
# CPack counts Installed-Size before it strips the programs, nearly twice
# what is unpacked: the package is rebuilt with the size of what it holds.
deb=$(ls build-package/equilo_*.deb)
unpacked=build-package/deb-root
rm -rf "$unpacked"
dpkg-deb -R "$deb" "$unpacked"
size=$(du -sk --exclude=DEBIAN "$unpacked" | cut -f1)
sed -i "s/^Installed-Size: .*/Installed-Size: $size/" "$unpacked/DEBIAN/control"
dpkg-deb --root-owner-group -Zxz --build "$unpacked" "$(basename "$deb")" >/dev/null
ls equilo_*.deb
