#!/usr/bin/env bash
# Plays a short scripted game of real key presses on a plain (unsanitized) build of the game
# under Valgrind's memcheck, then quits with Escape: no invalid read or write and no use of an
# uninitialised value may be reported outside the GL driver and X libraries.
#   memcheck.sh GAME SUPPRESSIONS [PART PARTS]   PART of PARTS (1 of 1 by default): that share of
#                                the game's rounds, played from a game of its own, so that the
#                                shares can run side by side
set -euo pipefail
game=$1
suppressions=$2
part=${3:-1}
parts=${4:-1}
# shellcheck source=../../scripts/lib/game-window.sh
source "$(dirname "$0")/../../scripts/lib/game-window.sh"
command -v valgrind >/dev/null || fail "valgrind is missing: scripts/install-deps test installs it"

# Everything runs some fifty times slower under memcheck: a frame takes over a second of CPU.
GAME_WAIT=120
GAME_QUIET=3
# One llvmpipe thread and no shader cache keep the run short and the same every time.
export LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true

start_game valgrind --tool=memcheck --error-exitcode=99 --leak-check=no --num-callers=40 \
    --suppressions="$suppressions" "$game"

# Glides and turns between shots; each shot flies, sticks, bursts and drops before the next.
rounds=("Left Left Left w w" "d d d Right Right" "Up a a a s" "Down Down d s s")
first=$(((part - 1) * ${#rounds[@]} / parts))
last=$((part * ${#rounds[@]} / parts - 1))
step "playing rounds $((first + 1)) to $((last + 1)) of ${#rounds[@]}"
answers_keys || fail "the game under memcheck did not answer a key within $GAME_WAIT s"
for moves in "${rounds[@]:first:last-first+1}"; do
    # shellcheck disable=SC2086
    press $moves
    before=$(wait_until_still moved)
    press space
    wait_for_change "$before" fired >/dev/null
    wait_until_still landed >/dev/null
done

step "quitting with Escape"
GAME_TRY=1 quit_with_escape || {
    cat "$shots/game.log" >&2
    fail "memcheck reported errors, or the game failed (status $game_status)"
}
grep -E 'ERROR SUMMARY' "$shots/game.log"
echo "memcheck: no errors in a scripted game of glides, turns and $((last - first + 1)) shots, then Escape"
