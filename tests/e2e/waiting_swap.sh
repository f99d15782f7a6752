#!/usr/bin/env bash
# Where the display's swaps wait for its refresh, the real game asks for a swap interval of 1 and
# presents one frame a refresh while a shot flies and while an arrow is held, and none at rest;
# where the swaps are only said to wait, its own pace takes over with the same figures, and so it
# does, asking for an interval of 0, where the frames take over half a refresh. A preloaded library
# gives the virtual display swap control and makes each swap wait for the next 1/60 s of the clock,
# or come back at once, and each glFinish take 10 ms more (tests/support/probes/WaitingSwap.cpp);
# the loop probe counts and times the swaps. The window is made small, so that its frames take a
# fraction of a refresh however busy the machine is: what is tested is the pace, not the renderer.
#   waiting_swap.sh GAME_BINARY LOOP_PROBE WAITING_SWAP
set -euo pipefail
# shellcheck source=drive.sh source-path=SCRIPTDIR
source "$(dirname "$0")/drive.sh"
# shellcheck source=../support/probes/loop-probe.sh
source "$(dirname "$0")/../support/probes/loop-probe.sh"
game=$1
probe_library=$2
swap_library=$3

# At most 61 frames a second, at least 50, spaced by 16.7 ms within 1 ms at the median. Where the
# swaps wait, 9 in 10 frames shown at the refresh after the last one's: their swaps' own returns
# also carry the wake-up of a busy machine.
expect_refresh_pace() { # WHAT SECONDS
    local median shown=0 following
    [ "$run" = waiting ] && shown=$(grep -c '^refresh' "$log")
    expect_frame_rate "$1" 50 "$2"
    median=$(percentile 50 <"$shots/spacings")
    awk -v m="$median" -v least="$LEAST_MEDIAN_SPACING_MS" -v most="$MOST_MEDIAN_SPACING_MS" \
        'BEGIN { exit !(m >= least && m <= most) }' ||
        fail "frames spaced $median ms at the median $1"
    [ "$run" = waiting ] || return 0
    following=$(awk -v from="$shown" '$1 == "refresh" && ++n > from {
            if (last != "") { all++; if ($2 == last + 1) after++ } last = $2 }
        END { printf "%.2f", all ? after / all : 0 }' "$log")
    echo "$1: $following of the frames shown at the refresh after the last"
    awk -v n="$following" 'BEGIN { exit !(n >= 0.9) }' ||
        fail "only $following of the frames shown at the refresh after the last $1"
}

for run in waiting said slow; do
    log=$shots/swaps-$run
    waits=1 finish=0 intervals_asked="1 "
    [ $run = said ] && waits=0
    [ $run = slow ] && finish=10000 intervals_asked="1 0 "
    start_probed_game 0 "$probe_library:$swap_library" "$game" PELLORIA_SWAP_WAITS="$waits" \
        PELLORIA_SWAP_LOG="$log" PELLORIA_FINISH_MICROS="$finish"
    step "swaps: $run"
    resize_window 320 240
    wait_until_still rest >/dev/null
    # On the slow renderer the opening frame and the one after the resize tell it.
    intervals=$(awk '$1 == "interval" { printf "%s ", $2 }' "$log")
    [ "$intervals" = "$intervals_asked" ] || fail "the swap intervals asked for: $intervals(not $intervals_asked)"
    expect_no_frame_at_rest
    hold_key Left
    sleep 2.5 # to the left limit
    release_key
    hold_key Right
    sleep 0.8 # past the first key repeat, and far from the right limit
    expect_refresh_pace "with Right held" 1
    release_key
    wait_until_still moved >/dev/null
    press space
    expect_refresh_pace "while a shot flies" 0.8
    quit_with_escape
done
