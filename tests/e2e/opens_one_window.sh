#!/usr/bin/env bash
# The game opens exactly one window, titled Pelloria!, with a client area of 640 x 480 at (100, 100).
# With --frame-placed the client's place is not checked: Windows places the window's frame, not
# its client area, at (100, 100).
#   opens_one_window.sh [--frame-placed] GAME_BINARY
set -euo pipefail
# shellcheck source=drive.sh source-path=SCRIPTDIR
source "$(dirname "$0")/drive.sh"
expected_geometry=("Width: 640" "Height: 480" "Absolute upper-left X:  100" "Absolute upper-left Y:  100")
if [ "$1" = --frame-placed ]; then
    expected_geometry=("Width: 640" "Height: 480")
    shift
fi

start_game "$1"

count=$(game_windows | wc -l)
[ "$count" -eq 1 ] || fail "$count windows are titled Pelloria!"
[ "$(xdotool getwindowname "$window")" = "Pelloria!" ] || fail "the title is '$(xdotool getwindowname "$window")'"

geometry=$(xwininfo -id "$window")
for expected in "${expected_geometry[@]}"; do
    grep -qF "$expected" <<<"$geometry" || fail "expected '$expected' in: $geometry"
done

quit_with_escape
