#!/usr/bin/env bash
# A shot whose game is stopped for half a second in mid-flight lands where it lands without the
# stall. Two fixed-block games deal the same block and load the same colours, whenever each
# starts: one on this display, a twin on a virtual display of its own. The same shot is fired in
# both, one game is stopped with SIGSTOP and continued with SIGCONT, and the settled pictures
# must be identical, with the block changed around the aim.
#   stalled_shot.sh FIXED_BLOCK_GAME_BINARY
set -euo pipefail
# shellcheck source=drive.sh source-path=SCRIPTDIR
source "$(dirname "$0")/drive.sh"
# shellcheck source=../../scripts/lib/virtual-display.sh
source "$(dirname "$0")/../../scripts/lib/virtual-display.sh"

AROUND_AIM=240x240+200+120
AIM_MARKER=60x60+290+210
LANDED_PIXELS=1000
STALL_SECONDS=0.5
# A shot straight ahead touches the opening block some 800 ms after the press: stopping it 450 ms
# after its first picture leaves it in mid-flight.
FLYING_SECONDS=0.45

twin_display=
twin_pid=
twin_window=
stop_twin() {
    stop_game_window
    [ -z "$twin_pid" ] || kill "$twin_pid" 2>/dev/null || true
    [ -z "$virtual_display_pid" ] || kill "$virtual_display_pid" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap stop_twin EXIT

# Runs a drive.sh function against the twin game.
on_twin() {
    DISPLAY=$twin_display window=$twin_window game_pid=$twin_pid game_log=$shots/twin.log "$@"
}

# Starts the game here and its twin there, which show the same picture.
start_twins() {
    step "starting both games"
    DISPLAY=$twin_display "$1" >"$shots/twin.log" 2>&1 &
    twin_pid=$!
    start_game "$1"
    twin_window=$(DISPLAY=$twin_display timeout "$GAME_WAIT" \
        xdotool search --sync --name "$GAME_TITLE_PATTERN" | head -n 1) || on_twin fail "the twin game opened no window"
    on_twin xdotool windowfocus --sync "$twin_window"
    here=$(wait_until_still before)
    there=$(on_twin wait_until_still twin-before)
    same_picture "$here" "$there" || fail "the two games do not show the same picture"
}

start_virtual_display "$shots/twin-display.log" || fail "no virtual display for the twin game"
twin_display=$virtual_display
start_twins "$1"

step "firing in both games, and stopping this one for $STALL_SECONDS s in mid-flight"
on_twin press space
press space
wait_for_change "$here" flying >/dev/null
sleep "$FLYING_SECONDS"
kill -STOP "$game_pid"
stopped=$(capture stopped)
sleep "$STALL_SECONDS"
kill -CONT "$game_pid"

after=$(wait_until_still after)
twin_after=$(on_twin wait_until_still twin-after)
if same_picture "$stopped" "$here" || same_picture "$stopped" "$after"; then
    fail "the game was not stopped while the shot flew"
fi
around=$(changed_pixels "$here" "$after" "$AROUND_AIM")
marker=$(changed_pixels "$here" "$after" "$AIM_MARKER")
step "$((around - marker)) pixels changed around the aim"
[ $((around - marker)) -gt "$LANDED_PIXELS" ] || fail "the block did not change around the aim"
same_picture "$after" "$twin_after" || fail "the stalled shot landed elsewhere than the same shot without the stall"

quit_with_escape
