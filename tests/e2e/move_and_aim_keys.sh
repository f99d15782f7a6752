#!/usr/bin/env bash
# Each arrow key glides the launcher and each of w, a, s, d turns the aim: every one of them
# changes the picture. The upper-case letters are other keys and change nothing.
#   move_and_aim_keys.sh GAME_BINARY
set -euo pipefail
# shellcheck source=drive.sh source-path=SCRIPTDIR
source "$(dirname "$0")/drive.sh"

start_game "$1"
before=$(wait_until_still start)
for key in Right Left Up Down d a w s; do
    step "pressing $key"
    press "$key"
    wait_for_change "$before" "$key-moving" >/dev/null
    before=$(wait_until_still "$key")
done

for key in shift+w shift+a shift+s shift+d; do
    step "pressing $key"
    press "$key"
    expect_unchanged "$before" "$key"
done

quit_with_escape
