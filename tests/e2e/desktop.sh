#!/usr/bin/env bash
# The game's window on a desktop, under a real window manager (openbox) started here on the
# test's display: the window is named before it first shows, so that the window manager knows it
# by its class, process, name and icon and applies its rules to it; it answers the window
# manager's pings at rest; it starts minimised when asked; and the game ends with its window
# however the window goes.
#   desktop.sh GAME_BINARY SEND_CLOSE_REQUEST_BINARY CHECK   (the second only for the test tools
#                                                           beside it: watch_window_naming, ping_window;
#                                                           - for checks that use neither)
set -euo pipefail
# shellcheck source=../../scripts/lib/game-window.sh
source "$(dirname "$0")/../../scripts/lib/game-window.sh"
# shellcheck source=../../scripts/lib/virtual-display.sh
source "$(dirname "$0")/../../scripts/lib/virtual-display.sh"
game=$1 tools=$(dirname "$2") check=$3
keep_screenshots_in "$PWD/desktop-$check"
icons=$(dirname "$0")/../../data/icons/hicolor
# What a window manager, a taskbar and a dock read off the window.
IDENTITY="WM_CLASS _NET_WM_PID _NET_WM_NAME _NET_WM_ICON_NAME _NET_WM_ICON"
# Where the rule of rule.xml puts the window's frame.
RULE_X=300 RULE_Y=200
# The longest a ping may wait for its answer.
PING_MOST_MICROS=100000

window_manager=
watcher=
stop_everything() {
    stop_game_window
    local helper
    for helper in "$window_manager" "$watcher" "$virtual_display_pid"; do
        if [ -n "$helper" ]; then
            kill "$helper" 2>/dev/null || true
            wait "$helper" 2>/dev/null || true
        fi
    done
    # openbox leaves its mark on the root window, naming its gone check window: on a display that
    # outlives the test (the Windows tests'), the next program would take it for a live one.
    if [ -n "$window_manager" ]; then
        xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null || true
    fi
}
trap stop_everything EXIT

start_window_manager() { # [CONFIG_FILE]
    step "starting openbox${1:+ with $1}"
    openbox --sm-disable ${1:+--config-file "$1"} >"$shots/openbox.log" 2>&1 &
    window_manager=$!
    local deadline=$((SECONDS + GAME_WAIT))
    # A window manager names itself on the root window once it manages the screen.
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        [ $SECONDS -lt $deadline ] || fail "openbox did not start: $(cat "$shots/openbox.log")"
        sleep 0.05
    done
}

# As start_game, for a game that starts minimised and so shows no picture: waits for its window
# to be iconic.
start_iconic_game() {
    step "starting $game -iconic"
    [ -z "$(game_windows)" ] || fail "a game window is already open on $DISPLAY"
    "$game" -iconic >"$shots/game.log" 2>&1 &
    game_pid=$!
    window=$(timeout "$GAME_WAIT" xdotool search --sync --name "$GAME_TITLE_PATTERN" | head -n 1) || true
    [ -n "$window" ] || fail "no window titled Pelloria! appeared within $GAME_WAIT s"
    local deadline=$((SECONDS + GAME_WAIT))
    until xprop -id "$window" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; do
        [ $SECONDS -lt $deadline ] || fail "the window is not iconic: $(xprop -id "$window" WM_STATE)"
        game_running || fail "the game ended while starting"
        sleep 0.05
    done
    xwininfo -id "$window" | grep -q 'Map State: IsUnMapped' || fail "the iconic window shows"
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

expect_identity() {
    expect_property WM_CLASS 'WM_CLASS(STRING) = "pelloria", "Pelloria"'
    expect_property _NET_WM_PID "_NET_WM_PID(CARDINAL) = $game_pid"
    expect_property _NET_WM_NAME '_NET_WM_NAME(UTF8_STRING) = "Pelloria!"'
    expect_property _NET_WM_ICON_NAME '_NET_WM_ICON_NAME(UTF8_STRING) = "Pelloria!"'
}

knows_the_window() {
    start_window_manager
    start_game "$game"
    expect_identity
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

# The window as a window manager first sees it: a watcher that holds the root window as one
# does records what the window carries when it asks to be shown, and every change after.
named_before_it_shows() {
    local record=$shots/watched.txt name
    step "watching the root window"
    "$tools/watch_window_naming" >"$record" 2>"$shots/watcher.log" &
    watcher=$!
    until grep -qx watching "$record"; do
        kill -0 "$watcher" 2>/dev/null || fail "the watcher did not start: $(cat "$shots/watcher.log")"
        sleep 0.02
    done
    start_game "$game"
    wait_until_still rest >/dev/null
    kill "$watcher"
    wait "$watcher" 2>/dev/null || true
    watcher=
    cat "$record"
    grep -qx mapped "$record" || fail "the watcher saw no map"
    for name in $IDENTITY; do
        # Set before the map request, and never again after it.
        sed '/^map-request$/q' "$record" | grep -qE "^(present|property) $name\$" ||
            fail "$name was not set when the window asked to be shown"
        sed '1,/^map-request$/d' "$record" | grep -qE "^property $name\$" &&
            fail "$name changed after the window asked to be shown"
    done
    # Its protocols too, with the ping among them.
    sed '1,/^map-request$/d' "$record" | grep -qx 'property WM_PROTOCOLS' &&
        fail "WM_PROTOCOLS changed after the window asked to be shown"
    quit_with_escape
}

# A rule of the window manager's for the game's class, which it can only apply to a window whose
# class it knows when it takes it on: no decorations, and a place of its own.
window_manager_applies_its_rule_by_class() {
    local extents left top x y
    cat >"$shots/rule.xml" <<EOF_RULE
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications>
    <application class="Pelloria" name="pelloria">
      <decor>no</decor>
      <position force="yes"><x>$RULE_X</x><y>$RULE_Y</y></position>
    </application>
  </applications>
</openbox_config>
EOF_RULE
    start_window_manager "$shots/rule.xml"
    start_game "$game"
    extents=$(xprop -id "$window" -notype _NET_FRAME_EXTENTS | sed 's/.*= //')
    step "frame extents (left, right, top, bottom): $extents"
    IFS=', ' read -r left _ top _ <<<"$extents"
    # Undecorated, the frame is its border alone: no title bar above the window.
    [ "$top" = "$left" ] || fail "the window has a title bar: frame extents $extents"
    x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print $NF }')
    y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ { print $NF }')
    [ "$((x - left))" -eq "$RULE_X" ] && [ "$((y - top))" -eq "$RULE_Y" ] ||
        fail "the frame is at ($((x - left)), $((y - top))), not at the rule's ($RULE_X, $RULE_Y)"
    quit_with_escape
}

# A window manager pings a window to tell a hung client from a busy one. The game at rest answers
# each ping at once, and for all of them uses no more processor than the clock's one tick that it
# may turn over by anyway: 0 % of a core. The pinger is the window manager here, listening as
# one does, which no other may while it runs.
answers_pings_at_rest() {
    local tick before used slowest
    tick=$((1000 / $(getconf CLK_TCK)))
    start_game "$game"
    xprop -id "$window" WM_PROTOCOLS | grep -q '_NET_WM_PING' || fail "WM_PROTOCOLS: $(xprop -id "$window" WM_PROTOCOLS)"
    wait_until_still rest >/dev/null
    before=$(game_cpu_millis)
    step "pinging the game at rest 10 times, 100 ms apart"
    "$tools/ping_window" "$window" 10 100 >"$shots/pings.txt" || fail "a ping was not answered"
    used=$(($(game_cpu_millis) - before))
    slowest=$(sort -n "$shots/pings.txt" | tail -n 1)
    step "the slowest answer took $slowest us; the game used $used ms of processor meanwhile"
    [ "$slowest" -le "$PING_MOST_MICROS" ] || fail "a ping waited $slowest us for its answer"
    [ "$used" -le "$tick" ] || fail "the game used $used ms of processor while pinged at rest"
    quit_with_escape
}

# Started with -iconic, the game is minimised from the start and is the same citizen: named, ended
# by the window manager's close or by another client's destroying the window, and, restored,
# showing what it shows when started normally (the fixed-block game, which always deals the same).
iconic_is_named() {
    start_window_manager
    start_iconic_game
    expect_identity
    xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN || fail "the window manager does not hide it"
}

iconic_ends_when_the_window_manager_closes_it() {
    start_window_manager
    start_iconic_game
    step "closing the iconic window through the window manager"
    wmctrl -i -c "$window"
    wait_for_exit
    [ "$game_status" -eq 0 ] || fail "the game ended with status $game_status"
}

iconic_ends_when_another_client_destroys_it() {
    start_window_manager
    start_iconic_game
    step "destroying the iconic window from another client"
    xdotool windowclose "$window"
    wait_for_exit
    [ "$game_status" -eq 0 ] || fail "the game ended with status $game_status"
    [ -z "$(<"$shots/game.log")" ] || fail "the game printed: $(<"$shots/game.log")"
}

iconic_restored_shows_the_game_as_started_normally() {
    local normal restored differing
    # openbox animates a restore by default, and until its frame has grown to the window's size
    # the window cannot be captured.
    cat >"$shots/no-animation.xml" <<EOF_CONFIG
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><animateIconify>no</animateIconify></theme>
</openbox_config>
EOF_CONFIG
    start_window_manager "$shots/no-animation.xml"
    start_game "$game"
    normal=$(wait_until_still normal)
    quit_with_escape
    start_iconic_game
    step "restoring the window"
    wmctrl -i -a "$window"
    timeout "$GAME_WAIT" xdotool search --sync --onlyvisible --name "$GAME_TITLE_PATTERN" >/dev/null ||
        fail "the restored window does not show"
    restored=$(wait_until_still restored)
    differing=$(changed_pixels "$normal" "$restored" 640x480+0+0)
    step "$differing of 307200 pixels differ from the normal start's"
    [ "$differing" -eq 0 ] || fail "the restored game shows $differing other pixels than one started normally"
    xdotool windowfocus --sync "$window"
    answers_keys || fail "the restored game does not answer the arrow keys"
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
    step "the game ended $(($(now_millis) - $1)) ms later"
}

# At rest, where nothing but the event itself can wake the game.
ends_when_another_client_destroys_it() {
    local start
    start_window_manager
    start_game "$game"
    wait_until_still rest >/dev/null
    step "destroying the window from another client"
    start=$(now_millis)
    xdotool windowclose "$window"
    wait_for_exit
    report_exit_time "$start"
    [ "$game_status" -eq 0 ] || fail "the game ended with status $game_status"
    [ -z "$(<"$shots/game.log")" ] || fail "the game printed: $(<"$shots/game.log")"
}

ends_when_the_display_goes() {
    local start
    # A display of this test's own, so that it may kill it.
    start_virtual_display "$shots/display.log" || fail "the display did not start"
    export DISPLAY=$virtual_display
    start_game "$game"
    step "killing the X server"
    start=$(now_millis)
    kill "$virtual_display_pid"
    wait_for_exit
    report_exit_time "$start"
    wait "$virtual_display_pid" || true
    [ "$game_status" -eq 1 ] || fail "the game ended with status $game_status"
    [ "$(<"$shots/game.log")" = "pelloria: lost the connection to the display" ] ||
        fail "the game printed: $(cat -A "$shots/game.log")"
}

"$check"
