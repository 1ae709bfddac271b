#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Time from launch until a window is on screen:
#
#   bench/shell/startup.sh TITLE PROGRAM [ARGUMENTS...]
#       one run: starts PROGRAM on the current X display ($DISPLAY, e.g. an
#       Xvfb server), waits until a window whose title is exactly TITLE is
#       mapped, ends the program and prints the seconds elapsed
#   bench/shell/startup.sh --pairs N TITLE_A PROGRAM_A TITLE_B PROGRAM_B
#       N interleaved pairs (A then B), each pair's times and ratio A/B, then
#       the median of each and of the ratios
#
# The time is taken at the window's MapNotify event by window_map_clock
# (built in bench/shell; found through $MAP_CLOCK, the PATH or the build
# folders of the source tree), without polling. Without it the script falls
# back to polling with xdotool every 2 ms. For example:
#
#   Xvfb :7 -screen 0 1280x1024x24 & export DISPLAY=:7
#   bench/shell/startup.sh --pairs 25 "Игра" build/shell/equilo "bare" build/bench/shell/bare_window
set -u
usage() { sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'; }
if [ $# -ge 1 ] && { [ "$1" = "--help" ] || [ "$1" = "-h" ]; }; then
    usage
    exit 0
fi

root=$(cd "$(dirname "$0")/../.." && pwd)
clock=${MAP_CLOCK:-$(command -v window_map_clock 2>/dev/null)}
if [ -z "$clock" ]; then
    for candidate in "$root"/build*/bench/shell/window_map_clock; do
        [ -x "$candidate" ] && clock=$candidate && break
    done
fi

# One run: the seconds from launch to the window's appearance.
one_run() {
    local title=$1
    shift
    if [ -n "$clock" ]; then
        "$clock" "$title" "$@" 2>/dev/null
        return
    fi
    local start end pid
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1; do
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "startup: the program ended before its window appeared" >&2
            return 1
        fi
        sleep 0.002
    done
    end=$(date +%s.%N)
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    echo "$end - $start" | bc -l | sed 's/^\./0./'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

if [ $# -ge 1 ] && [ "$1" = "--pairs" ]; then
    if [ $# -ne 6 ]; then
        usage >&2
        exit 2
    fi
    n=$2 title_a=$3 program_a=$4 title_b=$5 program_b=$6
    [ -z "$clock" ] && echo "startup: window_map_clock not found, polling instead" >&2
    : >"${TMPDIR:-/tmp}/startup-a.$$"
    : >"${TMPDIR:-/tmp}/startup-b.$$"
    : >"${TMPDIR:-/tmp}/startup-r.$$"
    printf 'pair\tA\tB\tA/B\n'
    for i in $(seq 1 "$n"); do
        a=$(one_run "$title_a" "$program_a") || exit 1
        b=$(one_run "$title_b" "$program_b") || exit 1
        r=$(echo "$a / $b" | bc -l)
        printf '%d\t%.4f\t%.4f\t%.2f\n' "$i" "$a" "$b" "$r"
        echo "$a" >>"${TMPDIR:-/tmp}/startup-a.$$"
        echo "$b" >>"${TMPDIR:-/tmp}/startup-b.$$"
        echo "$r" >>"${TMPDIR:-/tmp}/startup-r.$$"
    done
    printf 'median\t%.4f\t%.4f\t%.2f\n' "$(median <"${TMPDIR:-/tmp}/startup-a.$$")" \
        "$(median <"${TMPDIR:-/tmp}/startup-b.$$")" "$(median <"${TMPDIR:-/tmp}/startup-r.$$")"
    rm -f "${TMPDIR:-/tmp}"/startup-[abr].$$
    exit 0
fi

if [ $# -lt 2 ]; then
    usage >&2
    exit 2
fi
one_run "$@"
