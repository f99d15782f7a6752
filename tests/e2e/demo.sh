#!/usr/bin/env bash
# Without a display the demo plays on a virtual one of its own, ends the game with status 0 and
# leaves a handful of screenshots, each different from the one before, in the folder it names.
#   demo.sh DEMO_SCRIPT GAME_BINARY
set -euo pipefail
# shellcheck source=drive.sh source-path=SCRIPTDIR
source "$(dirname "$0")/drive.sh"

output=$(env -u DISPLAY "$1" "$2" "$shots" 2>&1) || fail "the demo failed: $output"
echo "$output"
grep -qF "screenshots in $shots/" <<<"$output" || fail "the demo does not name its folder"

shopt -s nullglob
pictures=("$shots"/*.png)
[ ${#pictures[@]} -ge 5 ] || fail "only ${#pictures[@]} screenshots"
for ((i = 1; i < ${#pictures[@]}; i++)); do
    status=0
    compare -metric AE "${pictures[i - 1]}" "${pictures[i]}" null: 2>/dev/null || status=$?
    case $status in
    0) fail "${pictures[i]##*/} shows the same as ${pictures[i - 1]##*/}" ;;
    1) ;;
    *) fail "cannot compare ${pictures[i - 1]##*/} and ${pictures[i]##*/}" ;;
    esac
done
