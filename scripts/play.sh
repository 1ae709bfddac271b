#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEQUILO_TESTS=OFF -DEQUILO_BENCH=OFF \
      -DCMAKE_INSTALL_PREFIX="$PWD/build/install" >/dev/null
cmake --build build
cmake --install build >/dev/null
exec build/install/bin/equilo "$@"
