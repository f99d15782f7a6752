# shellcheck shell=bash
# Watching the real game's main loop through the preloaded loop probe (LoopProbe.cpp), which counts
# and times every buffer swap: shared by the end-to-end tests of the frame pace and by the bench's
# bench/main_loop. Sourced after scripts/lib/game-window.sh; holds the game to pace-limits.sh.
#   start_probed_game SAME_DRAWS PRELOAD GAME [NAME=VALUE...]  starts GAME with the probe, whose first
#                              SAME_DRAWS draws of rand give 0, as the first of the PRELOAD list
#   read_probe                 asks the probe for its counts and waits for them: sets probe_micros
#                              (the game's monotonic clock), probe_swaps, probe_ticks and
#                              probe_eye_x_micro (the launcher's place), and writes the spacings
#                              of the frames presented since the last reading to $shots/spacings,
#                              in ms, sorted
#   percentile P               prints the P-th percentile (nearest rank) of the numbers on its
#                              input, or - of none
#   expect_frame_rate WHAT LEAST [SECONDS]  counts the frames of about SECONDS (1) of the game's
#                              own clock: on a busy machine this script learns of each count late,
#                              and by more or less. Fails below LEAST a second, or above
#                              MOST_FRAMES_PER_SECOND from the first frame to the last
#   expect_no_frame_at_rest    fails unless the game presents no frame over a whole second
# shellcheck source=pace-limits.sh
source "$(dirname "${BASH_SOURCE[0]}")/pace-limits.sh"
probe=$shots/probe
probe_micros=
probe_swaps=
probe_ticks=
probe_eye_x_micro=

start_probed_game() { # SAME_DRAWS PRELOAD GAME [NAME=VALUE...]
    local same_draws=$1 preload=$2 binary=$3
    shift 3
    start_game env PELLORIA_PROBE_FILE="$probe" PELLORIA_PROBE_SAME_DRAWS="$same_draws" LD_PRELOAD="$preload" \
        "$@" "$binary"
}

read_probe() {
    local key value _
    rm -f "$probe"
    kill -USR1 "$game_pid" || fail "the game has ended"
    for _ in $(seq 400); do
        [ -s "$probe" ] && break
        sleep 0.005
    done
    [ -s "$probe" ] || fail "the loop probe did not answer within 2 s"
    while read -r key value _; do
        case $key in
        micros) probe_micros=$value ;;
        swaps) probe_swaps=$value ;;
        ticks) probe_ticks=$value ;;
        eye_x_micro) probe_eye_x_micro=$value ;;
        esac
    done <"$probe"
    awk '$1 == "swap_micros" { for (i = 3; i <= NF; i++) printf "%.3f\n", ($i - $(i - 1)) / 1000 }' "$probe" |
        sort -g >"$shots/spacings"
}

percentile() { # P
    sort -g | awk -v p="$1" '{ v[NR] = $1 } END {
        if (NR == 0) { print "-"; exit }
        i = int(p / 100 * NR + 0.999); if (i < 1) i = 1; if (i > NR) i = NR; print v[i] }'
}

expect_frame_rate() { # WHAT LEAST [SECONDS]
    local from start rate paced
    read_probe
    from=$probe_swaps start=$probe_micros
    sleep "${3:-1}"
    read_probe
    rate=$(awk -v n=$((probe_swaps - from)) -v a="$start" -v b="$probe_micros" 'BEGIN { printf "%.1f", n * 1e6 / (b - a) }')
    # Frames a second by their own spacing, which a window cut across the frames does not round.
    paced=$(awk '{ sum += $1 } END { printf "%.1f", (sum > 0 ? 1000 * NR / sum : 0) }' "$shots/spacings")
    echo "$1: $((probe_swaps - from)) frames, $rate a second, $paced a second by their spacing"
    awk -v r="$rate" -v p="$paced" -v least="$2" -v most="$MOST_FRAMES_PER_SECOND" 'BEGIN { exit !(p <= most && r >= least) }' ||
        fail "$rate frames a second $1, $paced by their spacing (at most $MOST_FRAMES_PER_SECOND, at least $2)"
}

# A game at rest waits for events with nothing to draw: a frame now and then, such as a redraw
# that one forgot to stop, shows within a second.
expect_no_frame_at_rest() {
    local from start
    read_probe
    from=$probe_swaps start=$probe_micros
    sleep 1
    read_probe
    [ $((probe_micros - start)) -ge 1000000 ] || fail "the probe's clock went $((probe_micros - start)) us in a second"
    echo "at rest: $((probe_swaps - from)) frames in $(((probe_micros - start) / 1000)) ms"
    [ "$probe_swaps" -eq "$from" ] || fail "$((probe_swaps - from)) frames in a second at rest"
}
