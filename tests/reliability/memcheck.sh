#!/usr/bin/env bash
# Plays a short scripted game of real key presses on a plain (unsanitized) build of the game
# under Valgrind's memcheck, then quits with Escape: no invalid read or write and no use of an
# uninitialised value may be reported outside the GL driver and X libraries.
#   memcheck.sh GAME SUPPRESSIONS
set -euo pipefail
game=$1
suppressions=$2
source "$(dirname "$0")/game-window.sh"
require_display
command -v valgrind >/dev/null || {
    echo "valgrind is missing: scripts/install-deps test installs it" >&2
    exit 1
}

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# One llvmpipe thread and no shader cache keep the run short and the same every time.
export LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true

echo "== starting $game under memcheck"
valgrind --tool=memcheck --error-exitcode=99 --leak-check=no --num-callers=40 \
    --suppressions="$suppressions" --log-file="$log" "$game" &
pid=$!
window=$(find_game_window 120) || true
if [ -z "$window" ]; then
    echo "the game's window did not appear within 120 s" >&2
    cat "$log" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
fi

# Glides and turns between shots; each shot has time to fly, stick, burst and drop.
echo "== playing"
answers_keys "$window" 60 || {
    echo "the game under memcheck did not answer a key within 60 s" >&2
    exit 1
}
for moves in "Left Left Left w w" "d d d Right Right" "Up a a a s" "Down Down d s s"; do
    # shellcheck disable=SC2086
    press_keys "$window" $moves
    sleep 1
    press_keys "$window" space
    sleep 4
done

echo "== quitting with Escape"
press_escape_and_wait "$window" "$pid" 60
grep -E 'ERROR SUMMARY' "$log" || true
if [ "$exit_status" -ne 0 ]; then
    echo "memcheck reported errors, or the game failed (status $exit_status):" >&2
    cat "$log" >&2
    exit 1
fi
echo "memcheck: no errors in a scripted game of glides, turns and 4 shots, then Escape"
