#!/usr/bin/env bash
# The real game presents at most 61 frames a second while an arrow is held and during the
# victory's shower, and none at rest; Escape ends it within 50 ms while a key is held. The frames
# are counted by a preloaded probe at every buffer swap; the shower comes from a block of one
# colour (the probe's first draws of rand give 0), which one shot clears.
#   frame_pace.sh GAME_BINARY LOOP_PROBE SEND_CLOSE_REQUEST_BINARY
set -euo pipefail
# shellcheck source=drive.sh source-path=SCRIPTDIR
source "$(dirname "$0")/drive.sh"
game=$1
probe_library=$2
send_close_request=$3
probe=$shots/probe

# Frames presented so far, and the game's clock then in microseconds.
swaps() {
    rm -f "$probe"
    kill -USR1 "$game_pid"
    for _ in $(seq 400); do
        [ -s "$probe" ] && break
        sleep 0.005
    done
    awk '$1 == "swaps" { swaps = $2 } $1 == "micros" { micros = $2 } END { print swaps, micros }' "$probe"
}

# Frames a second over about a second; fails above 61, and below LEAST. The span is the game's
# own between its two counts: on a busy machine this script learns of each count late, and by
# more or less.
expect_frame_rate() { # WHAT LEAST
    local from to from_micros to_micros rate
    read -r from from_micros < <(swaps)
    sleep 1
    read -r to to_micros < <(swaps)
    rate=$(awk -v n=$((to - from)) -v micros=$((to_micros - from_micros)) 'BEGIN { printf "%.1f", n * 1e6 / micros }')
    echo "$1: $((to - from)) frames, $rate a second"
    awk -v r="$rate" -v least="$2" 'BEGIN { exit !(r <= 61 && r >= least) }' ||
        fail "$rate frames a second $1 (at most 61, at least $2)"
}

start_probed_game() { # SAME_DRAWS
    start_game env PELLORIA_PROBE_FILE="$probe" PELLORIA_PROBE_SAME_DRAWS="$1" LD_PRELOAD="$probe_library" "$game"
}

start_probed_game 0
step "at rest"
wait_until_still rest >/dev/null
expect_frame_rate "at rest" 0
[ "$(swaps | cut -d' ' -f1)" = "$(swaps | cut -d' ' -f1)" ] || fail "frames at rest"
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
start_probed_game 119
step "one shot clears the block of one colour"
press space
sleep 2.5
expect_frame_rate "during the shower" 10
"$send_close_request" "$window"
wait_for_exit
[ "$game_status" -eq 0 ] || fail "the game ended with status $game_status"
