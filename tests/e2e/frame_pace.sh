#!/usr/bin/env bash
# The real game presents at most 61 frames a second while an arrow is held and during the
# victory's shower, and none over a second at rest; Escape ends it within 50 ms while a key is
# held. The frames are counted by a preloaded probe at every buffer swap; the shower comes from a
# block of one colour (the probe's first draws of rand give 0), which one shot clears.
#   frame_pace.sh GAME_BINARY LOOP_PROBE SEND_CLOSE_REQUEST_BINARY
set -euo pipefail
# shellcheck source=drive.sh source-path=SCRIPTDIR
source "$(dirname "$0")/drive.sh"
game=$1
probe_library=$2
send_close_request=$3
# shellcheck source=../support/probes/loop-probe.sh
source "$(dirname "$0")/../support/probes/loop-probe.sh"

start_probed_game 0 "$probe_library" "$game"
step "at rest"
wait_until_still rest >/dev/null
expect_no_frame_at_rest
step "holding Right"
hold_key Right
sleep 0.8 # past the first key repeat
expect_frame_rate "with Right held" 10

step "Escape while Right is held"
xdotool keydown --window "$window" Escape
# From the moment the key is with the X server: xdotool's own start is no part of the game's wait.
start=$EPOCHREALTIME
while game_running; do
    sleep 0.001
done
end=$EPOCHREALTIME
xdotool keyup Escape keyup Right
held_key=
wait_for_exit
[ "$game_status" -eq 0 ] || fail "the game ended with status $game_status"
millis=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%d", (b - a) * 1000 }')
echo "the game ended $millis ms after Escape"
[ "$millis" -le 50 ] || fail "the game took $millis ms to end after Escape"

# The block's 116 draws, the first two colours and the colour drawn as the shot is fired.
start_probed_game 119 "$probe_library" "$game"
step "one shot clears the block of one colour"
press space
sleep 2.5
expect_frame_rate "during the shower" 10
"$send_close_request" "$window"
wait_for_exit
[ "$game_status" -eq 0 ] || fail "the game ended with status $game_status"
