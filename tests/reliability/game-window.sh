# Helpers of the reliability tests for driving the real game on the X display: sourced, not run.

# Fails at once, and says why, when there is no X display to open the game's window on.
require_display() {
    if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
        echo "no X display (DISPLAY is '${DISPLAY:-}'): run the tests through ./scripts/test" >&2
        exit 1
    fi
    local tool
    for tool in xdotool xwd md5sum; do
        command -v "$tool" >/dev/null || {
            echo "$tool is missing: scripts/install-deps test installs it" >&2
            exit 1
        }
    done
}

# Prints the id of the game's window once it is mapped, waiting at most $1 seconds.
find_game_window() {
    timeout "$1" xdotool search --sync --onlyvisible --name '^Pelloria!$' | head -n 1
}

# Real key presses through XTEST, as a keyboard makes them, into window $1, which takes the
# focus first; then the keys $2...
press_keys() {
    local window=$1
    shift
    xdotool windowfocus --sync "$window" && xdotool key --delay 1 "$@"
}

# A fingerprint of what the window shows now.
picture() {
    xwd -silent -id "$1" | md5sum | cut -d ' ' -f 1
}

# Waits at most $3 seconds for the window $1 to show something other than picture $2.
wait_for_change() {
    local deadline=$((SECONDS + $3))
    while [ "$SECONDS" -lt "$deadline" ]; do
        [ "$(picture "$1")" != "$2" ] && return 0
        sleep 0.2
    done
    return 1
}

# Waits at most $2 seconds for the window $1 to hold still, and prints what it shows then.
settled_picture() {
    local deadline=$((SECONDS + $2))
    local last
    last=$(picture "$1")
    while [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.3
        local now
        now=$(picture "$1")
        [ "$now" = "$last" ] && break
        last=$now
    done
    echo "$last"
}

# Shows that the game still handles keys and redraws: once the window holds still, a few
# presses of an arrow key change the picture within $2 seconds. The first key gets a short
# try, since the launcher may sit at that key's limit already; it cannot sit at both.
answers_keys() {
    local window=$1 limit=$2 key wait before
    for key in Left:3 Right:$limit Left:$limit; do
        wait=${key#*:}
        key=${key%:*}
        before=$(settled_picture "$window" 10)
        press_keys "$window" "$key" "$key" "$key" "$key" || return 1
        wait_for_change "$window" "$before" "$wait" && return 0
    done
    return 1
}

# True while process $1 runs; a child that has ended but not been waited for does not count.
is_running() {
    [ -r "/proc/$1/status" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status"
}

# Escape during play ends the game with exit(0): waits at most $3 seconds for the game, child
# process $2, to end, and sets exit_status to its status.
press_escape_and_wait() {
    xdotool windowfocus --sync "$1" && xdotool keydown Escape
    local deadline=$((SECONDS + $3))
    while is_running "$2" && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.2
    done
    if is_running "$2"; then
        echo "the game did not end within $3 s of Escape" >&2
        kill "$2"
    fi
    exit_status=0
    wait "$2" || exit_status=$?
    xdotool keyup Escape # held down, it would repeat into the next test's window
}
