# shellcheck shell=bash
# Drives the real game on the current X display: starts it, finds its window, sends it real key
# events through XTEST and watches its picture. Sourced by the end-to-end tests; each test keeps
# its screenshots in a folder named after it, in the working directory.

WAIT_SECONDS=10 # the longest any awaited condition may take
TITLE_PATTERN='^Pelloria!$'

fail() {
    echo "FAIL: $*" >&2
    echo "the game's output and the screenshots are in $shots" >&2
    exit 1
}

step() {
    echo "-- $*"
}

# Screenshots, as raw xwd files: byte-equal exactly when the window's pixels are.
shots="$PWD/$(basename "$0" .sh)"
rm -rf "$shots"
mkdir -p "$shots"

game_pid=
window=
held_key=

stop_leftover_game() {
    # A key left down would go on repeating into the next test's window.
    if [ -n "$held_key" ]; then
        xdotool keyup "$held_key" || true
    fi
    if [ -n "$game_pid" ]; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
    fi
}
trap stop_leftover_game EXIT

game_windows() {
    xdotool search --name "$TITLE_PATTERN" 2>/dev/null || true
}

# Starts BINARY, waits for its window's first picture and gives the window the keyboard focus.
start_game() {
    if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
        fail "needs an X display to open the game's window on (DISPLAY is '${DISPLAY:-}')"
    fi
    [ -z "$(game_windows)" ] || fail "a game window is already open on $DISPLAY"

    step "starting $1"
    "$1" >"$shots/game.log" 2>&1 &
    game_pid=$!
    window=$(timeout "$WAIT_SECONDS" xdotool search --sync --name "$TITLE_PATTERN" | head -n 1) ||
        fail "no window titled Pelloria! appeared within $WAIT_SECONDS s"

    # A mapped window may still be black until its first frame is drawn.
    local deadline=$((SECONDS + WAIT_SECONDS))
    until [ "$(xwd -silent -id "$window" | convert xwd:- -format %k info:)" -gt 1 ]; do
        [ $SECONDS -lt $deadline ] || fail "the window shows nothing but one colour"
        sleep 0.05
    done

    # Without a window manager the focus follows the pointer. With the focus set on the window,
    # xdotool sends its keys through XTEST, as a keyboard would, and not as synthetic events.
    xdotool windowfocus --sync "$window"
    [ "$(xdotool getwindowfocus)" = "$window" ] || fail "the window did not get the keyboard focus"
}

# Sends the keys as presses and releases, e.g. press Left w space.
press() {
    xdotool key --window "$window" "$@"
}

# Holds KEY down until release_key; the X server repeats it meanwhile.
hold_key() {
    held_key=$1
    xdotool keydown --window "$window" "$held_key"
}

release_key() {
    xdotool keyup --window "$window" "$held_key"
    held_key=
}

# Saves the window's picture as NAME and prints the file's path.
capture() {
    local file="$shots/$1.xwd"
    xwd -silent -id "$window" >"$file"
    echo "$file"
}

same_picture() {
    cmp -s "$1" "$2"
}

# Waits until the picture differs from BEFORE, saves it as NAME and prints its path.
wait_for_change() {
    local before=$1 name=$2 now
    local deadline=$((SECONDS + WAIT_SECONDS))
    while now=$(capture "$name") && same_picture "$before" "$now"; do
        [ $SECONDS -lt $deadline ] || fail "the picture did not change within $WAIT_SECONDS s ($name)"
        sleep 0.02
    done
    echo "$now"
}

# Waits until the picture stays the same for QUIET seconds (0.1 by default), far longer than
# the game's frames while anything moves; saves it as NAME and prints its path.
wait_until_still() {
    local name=$1 quiet=${2:-0.1} previous now
    local deadline=$((SECONDS + WAIT_SECONDS))
    previous=$(capture "$name-previous")
    while sleep "$quiet" && now=$(capture "$name") && ! same_picture "$previous" "$now"; do
        [ $SECONDS -lt $deadline ] || fail "the picture did not come to rest within $WAIT_SECONDS s ($name)"
        mv "$now" "$previous"
    done
    rm -f "$previous"
    echo "$now"
}

# Fails unless the picture stays equal to BEFORE for half a second, ten times as long as the
# game takes to show the effect of a key.
expect_unchanged() {
    local before=$1 name=$2 now
    for _ in 1 2 3 4 5; do
        sleep 0.1
        now=$(capture "$name")
        same_picture "$before" "$now" || fail "the picture changed ($name)"
    done
}

# Counts the pixels that differ between two pictures within the GEOMETRY (WxH+X+Y).
changed_pixels() {
    local count
    count=$(compare -metric AE "xwd:$1[$3]" "xwd:$2[$3]" null: 2>&1) || [ $? -eq 1 ] ||
        fail "cannot compare $1 and $2: $count"
    # Large counts come in exponent notation.
    awk -v n="$count" 'BEGIN { printf "%d\n", n }'
}

# Waits until the game has ended and sets game_status to its exit status.
wait_for_exit() {
    local deadline=$((SECONDS + WAIT_SECONDS)) state
    # A child that has ended stays a zombie until it is waited for.
    while state=$(ps -o stat= -p "$game_pid") && [[ $state != Z* ]]; do
        [ $SECONDS -lt $deadline ] || fail "the game still runs $WAIT_SECONDS s later"
        sleep 0.02
    done
    game_status=0
    wait "$game_pid" || game_status=$?
    game_pid=
}

# Quits through Escape and fails unless the game ends with status 0. The game is gone before
# the release, which only lifts the key for the next test.
quit_with_escape() {
    xdotool keydown --window "$window" Escape
    wait_for_exit
    xdotool keyup Escape
    [ "$game_status" -eq 0 ] || fail "the game ended with status $game_status"
}
