#!/usr/bin/env bash
# The Windows game presents no frame at rest and at most 61 a second while a shot flies. Wine takes
# its swap interval of 1 but does not wait for the refresh on a virtual display, so the game keeps
# the pace itself there; Wine's own trace of every buffer swap counts the frames.
#   frame_pace.sh GAME
set -euo pipefail
# shellcheck source=../e2e/drive.sh
source "$(dirname "$0")/../e2e/drive.sh"
# shellcheck source=../support/probes/pace-limits.sh
source "$(dirname "$0")/../support/probes/pace-limits.sh"

swaps() {
    grep -c 'wglSwapBuffers' "$shots/game.log" || true
}

start_game env WINEDEBUG=trace+wgl "$1"
wait_until_still settled >/dev/null
before=$(swaps)
sleep 1
[ "$(swaps)" = "$before" ] || fail "$(($(swaps) - before)) frames in a second at rest"

step "firing a shot straight ahead"
before=$(swaps)
start=$EPOCHREALTIME
press space
sleep 1
frames=$(($(swaps) - before))
end=$EPOCHREALTIME
# As many a second as on Linux, and the first frame, which comes at once.
most=$(awk -v a="$start" -v b="$end" -v most="$MOST_FRAMES_PER_SECOND" 'BEGIN { printf "%d", (b - a) * most + 1 }')
step "$frames frames in the shot's first $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }') s"
[ "$frames" -le "$most" ] || fail "$frames frames where the pace allows $most"
[ "$frames" -ge 10 ] || fail "only $frames frames while the shot flew"

quit_with_escape
