#!/usr/bin/env bash
# Space fires the loaded sphere straight along the aim: the picture changes while it flies,
# and the block has changed around the middle of the view, where it lands, once all is still.
#   fire.sh GAME_BINARY
set -euo pipefail
# shellcheck source=drive.sh source-path=SCRIPTDIR
source "$(dirname "$0")/drive.sh"

# Around the middle of the 640 x 480 view, where the aim points; the aim marker and its rim
# sit in the inner box, and change colour with every shot.
AROUND_AIM=240x240+200+120
AIM_MARKER=60x60+290+210
# A landed sphere is some 40 pixels in radius here: thousands of pixels outside the marker.
LANDED_PIXELS=1000

start_game "$1"
before=$(wait_until_still before)

press space
flying=$(wait_for_change "$before" flying)
after=$(wait_until_still after)
! same_picture "$flying" "$after" || fail "the first changed picture is already the last"

around=$(changed_pixels "$before" "$after" "$AROUND_AIM")
marker=$(changed_pixels "$before" "$after" "$AIM_MARKER")
step "$((around - marker)) pixels changed around the aim"
[ $((around - marker)) -gt "$LANDED_PIXELS" ] || fail "the block did not change around the aim"

quit_with_escape
