#!/usr/bin/env bash
# The Windows game draws the opening frame that the Linux game draws, pixel for pixel, when both
# deal the same block (the fixed-block games of the tests).
#   same_opening_frame.sh LINUX_GAME WINDOWS_GAME
set -euo pipefail
# shellcheck source=../e2e/drive.sh
source "$(dirname "$0")/../e2e/drive.sh"

# Prints the path of the settled capture NAME of GAME's opening view.
opening_frame() {
    local frame
    start_game "$1" >&2
    frame=$(wait_until_still "$2")
    quit_with_escape >&2
    echo "$frame"
}
linux=$(opening_frame "$1" linux)
windows=$(opening_frame "$2" windows)

differing=$(changed_pixels "$linux" "$windows" 640x480+0+0)
step "$differing of 307200 pixels differ"
[ "$differing" -eq 0 ] || {
    compare "xwd:$linux" "xwd:$windows" "$shots/difference.png" || true
    fail "$differing pixels differ: see $shots/difference.png"
}
