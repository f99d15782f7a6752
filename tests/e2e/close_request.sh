#!/usr/bin/env bash
# Closing the window as a user does, through the window manager's WM_DELETE_WINDOW message,
# ends the game with status 0.
#   close_request.sh GAME_BINARY SEND_CLOSE_REQUEST_BINARY
set -euo pipefail
# shellcheck source=drive.sh source-path=SCRIPTDIR
source "$(dirname "$0")/drive.sh"

start_game "$1"
"$2" "$window"
wait_for_exit
[ "$game_status" -eq 0 ] || fail "the game ended with status $game_status"
[ -z "$(game_windows)" ] || fail "the window is still there"
