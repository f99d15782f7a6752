#!/usr/bin/env bash
# A held arrow key repeats, through the X server's autorepeat and GLUT's delivery of it, and
# keeps the launcher gliding all the way to its limit, where a tap leaves it that a tap does
# not: one glide is far shorter than the way from the middle to the side.
#   held_key.sh GAME_BINARY
set -euo pipefail
# shellcheck source=drive.sh source-path=SCRIPTDIR
source "$(dirname "$0")/drive.sh"

start_game "$1"

step "two taps: the launcher is still short of its limit after the first"
press Right
tapped=$(wait_until_still tapped)
press Right
wait_for_change "$tapped" tapped-again >/dev/null
before=$(wait_until_still before-hold)

step "holding Right"
hold_key Right
wait_for_change "$before" first-glide >/dev/null
# Repeats come every few dozen milliseconds and each glides on; only at the limit does the
# picture rest while the key is still down. Without them the launcher would stop one glide on,
# far short of the limit that the tap below finds.
at_limit=$(wait_until_still held-at-limit 0.5)
release_key

step "at the limit a Right tap changes nothing and a Left tap glides back"
press Right
expect_unchanged "$at_limit" tap-at-limit
press Left
wait_for_change "$at_limit" back-from-limit >/dev/null

quit_with_escape
