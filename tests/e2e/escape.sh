#!/usr/bin/env bash
# Escape ends the game at once, with status 0, and its window goes with it.
#   escape.sh GAME_BINARY
set -euo pipefail
# shellcheck source=drive.sh source-path=SCRIPTDIR
source "$(dirname "$0")/drive.sh"

start_game "$1"
quit_with_escape
[ -z "$(game_windows)" ] || fail "the window is still there"
