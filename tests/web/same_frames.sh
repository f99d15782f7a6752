#!/usr/bin/env bash
# The page draws the frames that the Linux game draws, when both deal the same block and get the
# same keys: SCRIPT's still pictures of each, taken by two independent runs that may go side by
# side, then compared.
#   same_frames.sh linux LINUX_GAME SCRIPT   plays SCRIPT on the Linux game, on the display in
#                                            DISPLAY, keeping NAME.xwd of each still in
#                                            SCRIPT-linux/ in the working directory
#   same_frames.sh page PAGE_FOLDER SCRIPT [ENGINE]
#                                            plays it on the page, keeping NAME.png in SCRIPT-page/:
#                                            in Chromium, or in ENGINE (engines.py's firefox or
#                                            webkit, on the display in DISPLAY) in SCRIPT-page-ENGINE/
#   same_frames.sh compare SCRIPT [ENGINE]   prints, for each still, the share of the pixels within
#                                            3 levels per channel and the largest difference;
#                                            fails where the two differ more than checks.py allows
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
what=$1
case $what in
linux | page) script=$3 engine=${4:-} ;;
*) script=${2:-} engine=${3:-} ;;
esac
name=$(basename "$script" .txt)
pictures=$name-page${engine:+-$engine}
stills() {
    sed 's/#.*//' "$script" | awk '$1 == "still" { print $2 }'
}

case $what in
linux)
    linux_game=$2
    # shellcheck source=../../scripts/lib/game-window.sh
    source "$here/../../scripts/lib/game-window.sh"
    keep_screenshots_in "$PWD/$name-linux"
    step "the Linux game"
    start_game "$linux_game"
    while read -r action first second; do
        case "$action" in
        still) wait_until_still "$first" >/dev/null ;;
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
    ;;
page)
    rm -rf "$pictures"
    mkdir -p "$pictures"
    echo "-- the page${engine:+ in $engine}"
    if [ -n "$engine" ]; then
        /usr/bin/python3 "$here/engines.py" "$engine" frames "$2" "$script" "$PWD/$pictures"
    else
        /usr/bin/python3 "$here/checks.py" frames "$2" "$script" "$PWD/$pictures"
    fi
    ;;
compare)
    status=0
    for still in $(stills); do
        /usr/bin/python3 "$here/checks.py" compare "$name-linux/$still.xwd" "$pictures/$still.png" "$still" || status=1
    done
    exit $status
    ;;
*)
    echo "usage: $0 linux|page|compare ..." >&2
    exit 2
    ;;
esac
