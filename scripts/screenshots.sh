#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates the pictures in doc/screenshots/ (shown by the README and the
# software centre) from the real program, so that they never drift from what
# the game shows: a match played by equilo-sim with a shipped level's winning
# key script, and the main menu, the editor and the championship table drawn
# off screen by the game's own windows.
#   scripts/screenshots.sh [BUILD_DIR]   (default build-test, configured if new)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target equilo-sim equilo-shots

out=doc/screenshots
mkdir -p "$out"
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT

level=levels/03-market.eqv
keys=levels/03-market.keys
seed=$(sed -n 's/^# seed \([0-9]*\).*/\1/p' "$keys" | head -n 1)
final=$("$build/tools/sim/equilo-sim" --seed "$seed" --keys "$keys" --frames "$frames" --frame-step 10 "$level" | tail -n 1)
ticks=$(sed -n 's/.*"ticks":\([0-9]*\).*/\1/p' <<<"$final")
# Halfway through the match: subjects on the move, some already caught.
cp "$(printf '%s/tick-%05d.png' "$frames" $(( ticks / 20 * 10 )))" "$out/match.png"

QT_QPA_PLATFORM=offscreen "$build/tools/shots/equilo-shots" "$out" "$level"
ls -l "$out"
