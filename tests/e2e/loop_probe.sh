# shellcheck shell=bash
# What the end-to-end tests of the frame pace share, sourced after drive.sh: the real game with the
# benchmarks' loop probe preloaded (bench/LoopProbe.cpp), which counts and times every buffer swap.
#   start_probed_game SAME_DRAWS PRELOAD GAME [NAME=VALUE...]  starts GAME with the probe, whose first
#                              SAME_DRAWS draws of rand give 0, as the first of the PRELOAD list
#   swaps                      prints the frames presented so far; the game's clock then goes to
#                              $shots/probe_micros, and the times of the frames presented since
#                              the last call to $shots/swap_micros, in microseconds
#   expect_frame_rate WHAT LEAST [SECONDS]  counts the frames of about SECONDS (1) of the game's
#                              own clock: on a busy machine this script learns of each count late,
#                              and by more or less. Fails below LEAST a second, or above 61 a second
#                              from the first frame to the last; their spacings in ms go to
#                              $shots/spacings, sorted
#   spacing_percentile P       prints the P-th percentile of those spacings
probe=$shots/probe

start_probed_game() { # SAME_DRAWS PRELOAD GAME [NAME=VALUE...]
    local same_draws=$1 preload=$2 binary=$3
    shift 3
    start_game env PELLORIA_PROBE_FILE="$probe" PELLORIA_PROBE_SAME_DRAWS="$same_draws" LD_PRELOAD="$preload" \
        "$@" "$binary"
}

swaps() {
    rm -f "$probe"
    kill -USR1 "$game_pid"
    for _ in $(seq 400); do
        [ -s "$probe" ] && break
        sleep 0.005
    done
    awk '$1 == "swap_micros" { for (i = 2; i <= NF; i++) print $i }' "$probe" >"$shots/swap_micros"
    awk '$1 == "micros" { print $2 }' "$probe" >"$shots/probe_micros"
    awk '$1 == "swaps" { print $2 }' "$probe"
}

expect_frame_rate() { # WHAT LEAST [SECONDS]
    local from to start end rate paced
    from=$(swaps)
    start=$(cat "$shots/probe_micros")
    sleep "${3:-1}"
    to=$(swaps)
    end=$(cat "$shots/probe_micros")
    awk 'NR > 1 { printf "%.3f\n", ($1 - last) / 1000 } { last = $1 }' "$shots/swap_micros" | sort -n \
        >"$shots/spacings"
    rate=$(awk -v n=$((to - from)) -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", n * 1e6 / (b - a) }')
    # Frames a second by their own spacing, which a window cut across the frames does not round.
    paced=$(awk '{ sum += $1 } END { printf "%.1f", (sum > 0 ? 1000 * NR / sum : 0) }' "$shots/spacings")
    echo "$1: $((to - from)) frames, $rate a second, $paced a second by their spacing"
    awk -v r="$rate" -v p="$paced" -v least="$2" 'BEGIN { exit !(p <= 61 && r >= least) }' ||
        fail "$rate frames a second $1, $paced by their spacing (at most 61, at least $2)"
}

spacing_percentile() { # P
    awk -v p="$1" '{ v[NR] = $1 } END {
        if (NR == 0) { print "none"; exit }
        i = int(p / 100 * NR + 0.999); if (i < 1) i = 1; if (i > NR) i = NR; print v[i] }' "$shots/spacings"
}
