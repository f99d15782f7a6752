#!/usr/bin/env bash
# Once its picture has settled, the Windows game waits for events without using the processor.
#   rests.sh GAME
set -euo pipefail
# shellcheck source=../e2e/drive.sh
source "$(dirname "$0")/../e2e/drive.sh"
# A game that polls uses the whole second; a few ticks of the clock are Wine's own.
MOST_CPU_MILLIS=100

start_game "$1"
wait_until_still settled >/dev/null
before=$(game_cpu_millis)
sleep 1
used=$(($(game_cpu_millis) - before))
step "the game used $used ms of processor time in a second at rest"
[ "$used" -le "$MOST_CPU_MILLIS" ] || fail "the game used $used ms of processor time in a second at rest"

quit_with_escape
