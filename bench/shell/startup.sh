#!/bin/bash
# Time from launch until a window is on screen, for one run of a program:
#
#   bench/shell/startup.sh TITLE PROGRAM [ARGUMENTS...]
#
# starts PROGRAM on the current X display ($DISPLAY, e.g. an Xvfb server),
# waits until a visible window whose title is exactly TITLE exists, ends the
# program and prints the seconds elapsed. To compare the game's main menu
# with a bare Qt window, run both the same way, several times, e.g.:
#
#   Xvfb :7 -screen 0 1280x1024x24 & export DISPLAY=:7
#   for i in 1 2 3 4 5; do
#     bench/shell/startup.sh "Игра" build/shell/equilo
#     bench/shell/startup.sh "bare" build/bench/shell/bare_window
#   done
#
# or time the whole script with /usr/bin/time. Needs xdotool.
set -u
if [ $# -lt 2 ] || [ "$1" = "--help" ] || [ "$1" = "-h" ]; then
    sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'
    [ $# -lt 2 ] && [ "${1:-}" != "--help" ] && [ "${1:-}" != "-h" ] && exit 2
    exit 0
fi
title=$1
shift
start=$(date +%s.%N)
"$@" >/dev/null 2>&1 &
pid=$!
until xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "startup: the program ended before its window appeared" >&2
        exit 1
    fi
    sleep 0.002
done
end=$(date +%s.%N)
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
echo "$end - $start" | bc -l | sed 's/^\./0./'
