#!/usr/bin/env bash
# The game's window on a desktop, under a real window manager (openbox) started here on the
# test's display: the window is known by its class, process, name and icon, and the game ends
# with its window however the window goes.
#   desktop.sh GAME_BINARY SEND_CLOSE_REQUEST_BINARY CHECK   (the second is not used)
set -euo pipefail
# shellcheck source=../../scripts/lib/game-window.sh
source "$(dirname "$0")/../../scripts/lib/game-window.sh"
game=$1 check=$3
keep_screenshots_in "$PWD/desktop-$check"
icons=$(dirname "$0")/../../data/icons/hicolor

window_manager=
stop_everything() {
    stop_game_window
    if [ -n "$window_manager" ]; then
        kill "$window_manager" 2>/dev/null || true
        wait "$window_manager" 2>/dev/null || true
    fi
}
trap stop_everything EXIT

start_window_manager() {
    step "starting openbox"
    openbox --sm-disable >"$shots/openbox.log" 2>&1 &
    window_manager=$!
    local deadline=$((SECONDS + GAME_WAIT))
    # A window manager names itself on the root window once it manages the screen.
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        [ $SECONDS -lt $deadline ] || fail "openbox did not start: $(cat "$shots/openbox.log")"
        sleep 0.05
    done
}

expect_property() {
    local actual
    actual=$(xprop -id "$window" "$1")
    [ "$actual" = "$2" ] || fail "expected '$2', found '$actual'"
}

# The icon's values as the window carries them, one a line: for each size its width, its
# height and its pixels as 0xAARRGGBB in decimal.
window_icon() {
    xprop -id "$window" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON | sed 's/^_NET_WM_ICON=//' | tr -d ' ' |
        tr ',' '\n'
}

# The same from the committed PNGs, as ImageMagick decodes them.
committed_icon() {
    local size
    for size in 16 32 48 64; do
        echo "$size"
        echo "$size"
        convert "$icons/${size}x${size}/apps/pelloria.png" -depth 8 rgba:- | od -An -v -tu1 -w4 |
            awk '{ printf "%.0f\n", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3 }'
    done
}

knows_the_window() {
    start_window_manager
    start_game "$game"
    expect_property WM_CLASS 'WM_CLASS(STRING) = "pelloria", "Pelloria"'
    expect_property _NET_WM_PID "_NET_WM_PID(CARDINAL) = $game_pid"
    expect_property _NET_WM_NAME '_NET_WM_NAME(UTF8_STRING) = "Pelloria!"'
    # As a taskbar sees it: the window manager's list of its clients, with class and process.
    wmctrl -lpx | grep -qE "^$(printf '0x%08x' "$window") +-?[0-9]+ +$game_pid +pelloria\.Pelloria +" ||
        fail "the window manager's list does not show the window with its class and process: $(wmctrl -lpx)"
    window_icon >"$shots/window-icon.txt"
    committed_icon >"$shots/committed-icon.txt"
    # 16, 32, 48 and 64 px, each with its two sizes.
    [ "$(wc -l <"$shots/window-icon.txt")" -eq $((4 * 2 + 16 * 16 + 32 * 32 + 48 * 48 + 64 * 64)) ] ||
        fail "the icon has $(wc -l <"$shots/window-icon.txt") values"
    cmp -s "$shots/window-icon.txt" "$shots/committed-icon.txt" ||
        fail "the window's icon differs from the committed PNGs: $(diff "$shots/committed-icon.txt" "$shots/window-icon.txt" | head -n 5)"
    quit_with_escape
}

ends_when_the_window_manager_closes_it() {
    start_window_manager
    start_game "$game"
    step "closing the window through the window manager"
    wmctrl -i -c "$window"
    wait_for_exit
    [ "$game_status" -eq 0 ] || fail "the game ended with status $game_status"
}

# Says how long the game took to end after what ended it, from the clock at START (milliseconds).
# Only said, not held to a limit: how fast the game ends is measured, not tested; that it ends
# at all, with nothing but the event to wake it, is what the checks show.
report_exit_time() {
    step "the game ended $(($(_now_millis) - $1)) ms later"
}

# At rest, where nothing but the event itself can wake the game.
ends_when_another_client_destroys_it() {
    local start
    start_window_manager
    start_game "$game"
    wait_until_still rest >/dev/null
    step "destroying the window from another client"
    start=$(_now_millis)
    xdotool windowclose "$window"
    wait_for_exit
    report_exit_time "$start"
    [ "$game_status" -eq 0 ] || fail "the game ended with status $game_status"
    [ -z "$(<"$shots/game.log")" ] || fail "the game printed: $(<"$shots/game.log")"
}

ends_when_the_display_goes() {
    local number xvfb start
    # A display of this test's own, so that it may kill it.
    mkfifo "$shots/display-number"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$shots/display-number" 2>"$shots/xvfb.log" &
    xvfb=$!
    read -r number <"$shots/display-number"
    [ -n "$number" ] || fail "the display did not start: $(cat "$shots/xvfb.log")"
    export DISPLAY=:$number
    start_game "$game"
    step "killing the X server"
    start=$(_now_millis)
    kill "$xvfb"
    wait_for_exit
    report_exit_time "$start"
    wait "$xvfb" || true
    [ "$game_status" -eq 1 ] || fail "the game ended with status $game_status"
    [ "$(<"$shots/game.log")" = "pelloria: lost the connection to the display" ] ||
        fail "the game printed: $(cat -A "$shots/game.log")"
}

"$check"
