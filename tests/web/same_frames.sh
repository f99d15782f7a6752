#!/usr/bin/env bash
# The page draws the frames that the Linux game draws, when both deal the same block and get the
# same keys: SCRIPT's still pictures of each, compared. Prints, for each, the share of the pixels
# within 3 levels per channel and the largest difference; fails below 99.7 %. The page is shown in
# Chromium, or in ENGINE (engines.py's firefox or webkit) on this virtual display.
#   same_frames.sh LINUX_GAME PAGE_FOLDER SCRIPT [ENGINE]
set -euo pipefail
# shellcheck source=../e2e/drive.sh
source "$(dirname "$0")/../e2e/drive.sh"
here=$(cd "$(dirname "$0")" && pwd)
linux_game=$1
page=$2
script=$3
engine=${4:-}
names=()
keep_screenshots_in "$PWD/$(basename "$script" .txt)${engine:+-$engine}"

step "the Linux game"
start_game "$linux_game"
while read -r action first second; do
    case "$action" in
    still)
        frame=$(wait_until_still "$first")
        names+=("$first")
        ;;
    press) press "$first" ;;
    wait) sleep "$first" ;;
    hold)
        hold_key "$first"
        sleep "$second"
        release_key
        ;;
    esac
done < <(sed 's/#.*//' "$script")
# A won game ignores Escape: it ends as a closed window ends it.
stop_game_window
game_pid=

step "the page"
if [ -n "$engine" ]; then
    /usr/bin/python3 "$here/engines.py" "$engine" frames "$page" "$script" "$shots"
else
    /usr/bin/python3 "$here/checks.py" frames "$page" "$script" "$shots"
fi
status=0
for name in "${names[@]}"; do
    /usr/bin/python3 "$here/checks.py" compare "$shots/$name.xwd" "$shots/$name.png" "$name" || status=1
done
exit $status
