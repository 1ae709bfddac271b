#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How often the idle game wakes up:
#
#   bench/shell/wakeups.sh [--seconds S] PROGRAM
#
# Starts PROGRAM (the game, e.g. build-test/shell/equilo) on the current X
# display ($DISPLAY, e.g. an Xvfb server with no window manager) with
# folders of its own under a temporary folder, so it starts as on a fresh
# machine, and leaves it untouched for S seconds (30 unless told) in each of
# three states: the main menu with a player logged in, a match of the random
# generator paused, and the level editor. For each it prints the context
# switches of all the program's threads over those seconds (voluntary and
# involuntary, from /proc/PID/task/*/status) and the rate a second. No pad
# should be plugged in and nothing should touch the display meanwhile.
#
#   Xvfb :7 -screen 0 1280x1024x24 & export DISPLAY=:7
#   bench/shell/wakeups.sh build-test/shell/equilo
#
# The windows are driven with xdotool at the places of their buttons (the
# menu's and the login dialog's layout in Russian, at scale 1).
set -u
usage() { sed -n '2,21p' "$0" | sed 's/^# \{0,1\}//'; }
seconds=30
while [ $# -ge 1 ]; do
    case $1 in
    -h | --help) usage; exit 0 ;;
    --seconds) seconds=$2; shift 2 ;;
    *) break ;;
    esac
done
if [ $# -ne 1 ]; then
    usage >&2
    exit 2
fi
program=$1
for tool in xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "wakeups: $tool is missing" >&2; exit 2; }
done

home=$(mktemp -d "${TMPDIR:-/tmp}/wakeups.XXXXXX")
mkdir -p "$home"/data "$home"/config "$home"/runtime && chmod 700 "$home"/runtime
pid=
finish() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$home"
}
trap finish EXIT

fail() {
    echo "wakeups: $*" >&2
    exit 1
}

start() {
    XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/runtime \
        "$program" >"$home"/log 2>&1 &
    pid=$!
}

stop() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
}

# The id of the program's visible window whose title is exactly $1, once it
# is there (10 s at most).
window() {
    local id
    for _ in $(seq 1 200); do
        id=$(xdotool search --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && echo "$id" && return 0
        kill -0 "$pid" 2>/dev/null || fail "the game ended waiting for \"$1\" (log: $(cat "$home"/log))"
        sleep 0.05
    done
    fail "no window \"$1\""
}

# A click at x, y inside window $1.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# Each thread's id and context switches, a line each.
switches() {
    local task
    for task in /proc/"$pid"/task/*; do
        awk -v tid="${task##*/}" '/ctxt_switches/ { s += $2 } END { if (NR) print tid, s }' \
            "$task"/status 2>/dev/null
    done
}

# The switches over the seconds: of a thread there at both ends, the
# difference; of one started meanwhile, all of its own. A thread that ended
# meanwhile (Qt's pool lets an idle one go after 30 s) is not counted.
measure() {
    sleep 6 # what the last step started settles, and the pads' watch of the start ends
    local before after count
    before=$(switches)
    sleep "$seconds"
    after=$(switches)
    count=$(awk 'NR == FNR { was[$1] = $2; next } { s += $2 - ($1 in was ? was[$1] : 0) } END { print s + 0 }' \
        <(echo "$before") <(echo "$after"))
    printf '%s\t%d\t%.2f\n' "$1" "$count" "$(echo "$count / $seconds" | bc -l)"
}

# Logs in: a new player on the first run, the same one after.
login() {
    local menu dialog
    menu=$(window "Игра")
    click "$menu" 264 288 # "Войти"
    dialog=$(window "Вход участника")
    if [ "$1" = new ]; then
        click "$dialog" 276 15 # "Новый участник..."
        window "Регистрация нового пользователя" >/dev/null
        xdotool type --delay 20 bench
        xdotool key Tab
        xdotool type --delay 20 secret12
        xdotool key Tab
        xdotool type --delay 20 secret12
        xdotool key Return
    else
        xdotool type --delay 20 bench
        xdotool key Tab
        xdotool type --delay 20 secret12
        xdotool key Return
    fi
    window "Игра — bench"
}

printf 'state\twake-ups\tper second\n'
start
menu=$(login new)
measure menu

click "$menu" 264 134 # "Случайный генератор"
game=$(window "Эквило")
xdotool windowfocus --sync "$game" 2>/dev/null
xdotool key --window "$game" p
measure paused
stop

start
menu=$(login again)
click "$menu" 264 180 # "Редактор"
window "Эквило" >/dev/null
measure editor
