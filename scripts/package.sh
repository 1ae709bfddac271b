#!/usr/bin/env bash
# Builds the game optimised (RelWithDebInfo, the build the tests run; CPack
# strips the debugging information from the packaged programs) and makes the
# Debian package equilo_VERSION-REVISION_ARCH.deb in the top folder, for
# `apt-get install ./equilo_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

rm -rf build-package
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEQUILO_TESTS=OFF -DEQUILO_BENCH=OFF \
      -DCMAKE_INSTALL_PREFIX=/usr -DEQUILO_PROGRAM_INSTALL_DIR=games >/dev/null
cmake --build build-package
(cd build-package && cpack -G DEB)
rm -f equilo_*.deb
cp build-package/equilo_*.deb .
ls equilo_*.deb
