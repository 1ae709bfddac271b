#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# equilo-sim checking a replay (no --frames) loads no Qt platform plugin:
# nothing it draws is seen, so it makes no GUI application and starts no
# fonts. The dynamic loader names every library opened after start-up.
#   sim-replay-check-libraries.sh EQUILO_SIM LEVEL KEYS
set -eu
sim=$1 level=$2 keys=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$sim" --seed 14 --keys "$keys" --save-replay "$dir/match.eqr" "$level" >/dev/null
LD_DEBUG=files LD_DEBUG_OUTPUT="$dir/loader" "$sim" --replay "$dir/match.eqr" >"$dir/out" 2>"$dir/err"
cat "$dir"/loader.* >"$dir/loaded"
# The log is real: the program's own Qt was among what it loaded.
grep -q 'libQt6Core' "$dir/loaded"
if grep -E 'dynamically loaded' "$dir/loaded" | grep -E '/platforms/|platformthemes|libfontconfig'; then
    echo "checking a replay loaded the libraries above" >&2
    exit 1
fi
grep -q '"final":true' "$dir/out"
