#!/usr/bin/env bash
# The Windows game opens exactly one window, titled Pelloria!, with a client area of 640 x 480.
# (Windows places the frame, not the client area, at (100, 100): the client's place differs.)
#   opens_one_window.sh GAME
set -euo pipefail
# shellcheck source=../e2e/drive.sh
source "$(dirname "$0")/../e2e/drive.sh"

start_game "$1"

count=$(game_windows | wc -l)
[ "$count" -eq 1 ] || fail "$count windows are titled Pelloria!"
[ "$(xdotool getwindowname "$window")" = "Pelloria!" ] || fail "the title is '$(xdotool getwindowname "$window")'"
geometry=$(xwininfo -id "$window")
for expected in "Width: 640" "Height: 480"; do
    grep -qF "$expected" <<<"$geometry" || fail "expected '$expected' in: $geometry"
done

quit_with_escape
