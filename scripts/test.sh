#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, then builds and runs every test twice: a normal
# build, and a build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
status=0

echo "=== format ==="
scripts/check-format.sh || status=1

run_suite() { # name, build dir, extra cmake args...
  local name=$1 dir=$2
  shift 2
  echo "=== $name build ==="
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "=== $name tests ==="
  rm -rf "$dir/test-data" "$dir/test-runtime"
  mkdir -p "$dir/test-data" "$dir/test-runtime"
  chmod 700 "$dir/test-runtime"
  if ! ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 900; then
    status=1
  fi
}

run_suite normal build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEQUILO_WERROR=ON -DEQUILO_BENCH=ON
run_suite sanitizer build-asan -DCMAKE_BUILD_TYPE=Debug -DEQUILO_WERROR=ON -DEQUILO_SANITIZE=ON \
  -DEQUILO_BENCH=OFF
exit $status
