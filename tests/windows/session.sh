#!/usr/bin/env bash
# The one Wine session of a test run: a virtual display of its own and a new Wine prefix on it,
# with its server and its desktop kept running, so that every Windows test starts at once; and
# its end.
#   session.sh start FOLDER    makes FOLDER anew: FOLDER/display, FOLDER/prefix
#   session.sh stop FOLDER     ends the session's Wine server and display, and removes its prefix
#   session.sh run FOLDER COMMAND...   runs COMMAND in the session
set -euo pipefail
action=$1 folder=$(realpath -m -- "$2")
shift 2
# shellcheck source=../../scripts/lib/virtual-display.sh
source "$(dirname "$0")/../../scripts/lib/virtual-display.sh"

in_session() {
    DISPLAY=:$(cat "$folder/display") WINEPREFIX=$folder/prefix WINEDEBUG=-all "$@"
}

case $action in
start)
    [ -f "$folder/xvfb.pid" ] && "$0" stop "$folder"
    rm -rf "$folder"
    mkdir -p "$folder"
    echo "-- starting a virtual display"
    start_virtual_display "$folder/xvfb.log" --detached || {
        echo "FAIL: the virtual display did not start" >&2
        exit 1
    }
    echo "$virtual_display_pid" >"$folder/xvfb.pid"
    echo "${virtual_display#:}" >"$folder/display"
    echo "-- making a Wine prefix on :$(cat "$folder/display")"
    in_session wineboot --init </dev/null >"$folder/wineboot.log" 2>&1 ||
        { cat "$folder/wineboot.log" >&2; echo "FAIL: wineboot failed" >&2; exit 1; }
    # Kept running, with the session's services and desktop, until the stop: otherwise every
    # test would start them anew.
    in_session wineserver --kill
    in_session wineserver --persistent </dev/null >>"$folder/wineboot.log" 2>&1
    # Wine closes a desktop a second after the last program on it ends and opens a new one for the
    # next. A game that starts while the old one closes can find the new one's explorer failing to
    # start: it then gets no window and ends with status 1, and so can every game after it. A
    # program that lives as long as the session keeps the one desktop open between the tests: a
    # command prompt reading commands from a pipe that never has any, since it holds the writing
    # end itself. Its prompt shows that it runs.
    mkfifo "$folder/no-commands"
    in_session setsid wine cmd.exe <>"$folder/no-commands" >"$folder/desktop-keeper.log" 2>&1 &
    in_session wineboot </dev/null >>"$folder/wineboot.log" 2>&1
    for _ in $(seq 600); do
        grep -q '>' "$folder/desktop-keeper.log" && break
        sleep 0.1
    done
    grep -q '>' "$folder/desktop-keeper.log" || {
        cat "$folder/desktop-keeper.log" >&2
        echo "FAIL: the program that keeps the desktop open did not start" >&2
        exit 1
    }
    ;;
stop)
    if [ -d "$folder/prefix" ]; then
        # The prefix, some 700 MB, is made anew by every start; the server must be gone before it.
        in_session wineserver --kill 2>/dev/null || true
        in_session wineserver --wait 2>/dev/null || true
        rm -rf "$folder/prefix"
    fi
    if [ -f "$folder/xvfb.pid" ]; then
        kill "$(cat "$folder/xvfb.pid")" 2>/dev/null || true
        rm -f "$folder/xvfb.pid"
    fi
    ;;
run)
    in_session "$@"
    ;;
*)
    echo "usage: $0 start|stop|run FOLDER [COMMAND...]" >&2
    exit 2
    ;;
esac
