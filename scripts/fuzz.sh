#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes the level reader with libFuzzer for SECONDS (default 600).
#   scripts/fuzz.sh [SECONDS]
# Builds build-fuzz/ with clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# seeds a working corpus from levels/ and tests/fuzz/corpus/, and runs one job.
# Findings are written to build-fuzz/findings/; copy an input that broke the
# reader into tests/fuzz/corpus/ once it is mended, so the tests replay it.
set -eu

seconds=${1:-600}
case $seconds in
  ''|*[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 64 ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"

# clang and its runtime (the libFuzzer and sanitizer libraries): the plain
# Debian names, or the versioned ones when only those exist.
find_clang() {
  for suffix in "" -16 -15 -14; do
    if command -v "clang$suffix" >/dev/null 2>&1 && command -v "clang++$suffix" >/dev/null 2>&1; then
      CC=clang$suffix CXX=clang++$suffix
      return 0
    fi
  done
  return 1
}
has_fuzzer_runtime() {
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }\n' |
    "$CXX" -x c++ -fsanitize=fuzzer,address - -o /dev/null >/dev/null 2>&1
}
install_packages() {
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "$@"
}

if ! find_clang; then
  install_packages clang libclang-rt-dev || install_packages clang-14 libclang-rt-14-dev
  find_clang || { echo "fuzz.sh: clang is not available" >&2; exit 1; }
fi
if ! has_fuzzer_runtime; then
  version=$("$CXX" -dumpversion | cut -d. -f1)
  install_packages libclang-rt-dev || install_packages "libclang-rt-$version-dev"
  has_fuzzer_runtime || { echo "fuzz.sh: the libFuzzer runtime is not available" >&2; exit 1; }
fi

launcher=""
command -v ccache >/dev/null 2>&1 && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
# shellcheck disable=SC2086 # launcher is a list of options
CC=$CC CXX=$CXX cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DEQUILO_SANITIZE=ON -DEQUILO_FUZZ=ON -DEQUILO_BENCH=OFF \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
  $launcher >/dev/null
cmake --build "$build" -j "${JOBS:-2}" --target level_reader_fuzz

corpus="$build/corpus"
findings="$build/findings"
mkdir -p "$corpus" "$findings"
cp "$root"/levels/*.eqv "$root"/tests/fuzz/corpus/* "$corpus"/

# Leaks are looked for by the sanitizer build of the tests; here they would
# only stop the run at Qt's start-up allocations.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
QT_QPA_PLATFORM=offscreen \
  "$build/tests/fuzz/level_reader_fuzz" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus"
