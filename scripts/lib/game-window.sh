# shellcheck shell=bash
# Drives the real game on the X display in DISPLAY: starts it, waits for its window and for its
# picture to change or to settle, sends it real key events through XTEST, takes screenshots and
# quits it. Sourced by scripts/demo and scripts/screenshot, the end-to-end tests (through
# tests/e2e/drive.sh), the reliability tests and the bench's bench/main_loop.
#
# Settings: shell variables, set after sourcing this for the whole script, or for one call
# (GAME_WAIT=3 wait_for_change ...); they are not taken from the environment.
#   GAME_WAIT=20       the longest, in seconds, that any awaited condition may take
#   GAME_QUIET=0.1     how long the picture must hold to count as settled: seconds of the game's
#                      own CPU time, so that a busy machine makes the wait longer, not shorter
#   GAME_TRY=          when set, a wait that runs out, or an end with a status other than 0,
#                      returns 1 instead of stopping the script
#   GAME_KEY_DELAY=12  milliseconds between the keys of one press
#   GAME_TITLE_PATTERN='^Pelloria!$'  the window's title, as xdotool matches it
#   GAME_LEAST_COLOURS=2  the colours that tell the window's first picture from a window not drawn
#                      yet, which is black
#
# Functions. Those that wait stop the script through fail when the wait runs out (see GAME_TRY).
#   start_game COMMAND...      starts the game (a wrapper such as valgrind goes first), waits
#                              for its window's first picture and gives it the keyboard focus;
#                              sets game_pid and window; the game's output goes to $shots/game.log
#   press KEY...               presses and releases each key, e.g. press Left w space
#   hold_key KEY, release_key  holds KEY down (the X server repeats it) and lets it go
#   resize_window W H          sets the window's client size
#   capture NAME               saves the window's picture as $shots/NAME.xwd; prints the path
#   screenshot FILE            saves the window's picture as an image file (PNG by its name)
#   same_picture A B           true when the two captures show the same pixels
#   changed_pixels A B WxH+X+Y prints how many pixels differ within the rectangle
#   wait_for_change BEFORE NAME  waits for a picture other than capture BEFORE; prints its path
#   wait_until_still NAME [QUIET]  waits until the picture holds for QUIET (GAME_QUIET), or
#                              for a second in which the game slept; prints the path of the
#                              settled capture NAME
#   expect_unchanged BEFORE NAME  fails unless the picture holds as BEFORE for 5 GAME_QUIET, or
#                              for a second in which the game slept
#   answers_keys               true when arrow keys still change the settled picture
#   game_running               true while the game runs
#   game_windows               prints the ids of every window titled Pelloria!
#   game_cpu_millis            prints the game's processor time so far, all its threads, in ms
#   now_millis                 prints the milliseconds since the epoch
#   wait_for_exit              waits for the game to end; sets game_status
#   quit_with_escape           ends the game with Escape; stops unless its status is 0
#   keep_screenshots_in DIR    keeps the captures and the game's output in DIR, emptied first;
#                              otherwise they go to a temporary folder, removed at exit
#   fail MESSAGE, step MESSAGE says why the script stops (and exits 1), or what it does next;
#                              fail also says whether the game still ran, or with what status
#                              it ended, and shows its output
#
# A script that also wants an exit trap calls stop_game_window from its own.

GAME_WAIT=20
GAME_QUIET=0.1
GAME_TRY=
GAME_KEY_DELAY=12
GAME_TITLE_PATTERN='^Pelloria!$'
GAME_LEAST_COLOURS=2
# A game that has used no CPU for this long is asleep: at rest, it draws nothing more.
ASLEEP_MILLIS=1000

shots=$(mktemp -d)
shots_kept=
game_pid=
game_status=
window=
held_key=

keep_screenshots_in() {
    [ -z "$shots_kept" ] && rm -rf "$shots"
    shots=$1
    shots_kept=1
    rm -rf "$shots"
    mkdir -p "$shots"
}

step() {
    echo "-- $*"
}

fail() {
    echo "FAIL: $*" >&2
    if [ -n "$game_pid" ] && game_running; then
        echo "the game still runs" >&2
    elif [ -n "$game_pid" ]; then
        local status=0
        # Only the shell that started the game can have its status, not a command substitution.
        if [ "$BASHPID" = $$ ]; then
            wait "$game_pid" 2>/dev/null || status=$?
            echo "the game had ended by then, with status $status" >&2
        else
            echo "the game had ended by then" >&2
        fi
    fi
    # game_log names another game's output, for a call about that game (tests/e2e/stalled_shot.sh).
    local log=${game_log:-$shots/game.log}
    if [ -s "$log" ]; then
        echo "the game's output, to the last 40 lines:" >&2
        tail -n 40 "$log" >&2
    elif [ -n "$game_pid" ]; then
        echo "the game printed nothing" >&2
    fi
    if [ -n "$shots_kept" ]; then
        echo "the game's output and the screenshots are in $shots" >&2
    fi
    exit 1
}

# A wait that ran out, or an end with a status other than 0: stops the script, or returns 1
# under GAME_TRY.
_stop_or_return() {
    if [ -n "$GAME_TRY" ]; then
        echo "$* (trying on)" >&2
        return 1
    fi
    fail "$*"
}

stop_game_window() {
    # A key left down would go on repeating into whatever window comes next.
    if [ -n "$held_key" ]; then
        xdotool keyup "$held_key" || true
    fi
    if [ -n "$game_pid" ]; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
    fi
    [ -n "$shots_kept" ] || rm -rf "$shots"
}
trap stop_game_window EXIT

now_millis() {
    local micros=${EPOCHREALTIME/[.,]/}
    echo $((micros / 1000))
}
# The user and system time of /proc/PID/stat, which counts in the clock's ticks.
game_cpu_millis() {
    local stat fields
    stat=$(<"/proc/$game_pid/stat") || return 1
    read -ra fields <<<"${stat##*) }" # the name in brackets may hold spaces
    echo $(((fields[11] + fields[12]) * 1000 / $(getconf CLK_TCK)))
}
_millis_of() {
    awk -v seconds="$1" 'BEGIN { printf "%d\n", seconds * 1000 }'
}

game_running() {
    # An ended child is a zombie until the shell reaps it, which it may do at once (wait still
    # gives its status): neither counts. Read with the shell's builtins only, so that a look is
    # quick enough for timing the game's end.
    local key state rest
    while read -r key state rest; do
        if [ "$key" = State: ]; then
            [ "$state" != Z ]
            return
        fi
    done 2>/dev/null <"/proc/$game_pid/status"
    return 1
}

game_windows() {
    xdotool search --name "$GAME_TITLE_PATTERN" 2>/dev/null || true
}

_colour_count() {
    xwd -silent -id "$window" 2>/dev/null | convert xwd:- -format %k info: 2>/dev/null || echo 0
}

start_game() {
    if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
        fail "needs an X display to open the game's window on (DISPLAY is '${DISPLAY:-}')"
    fi
    local tool
    for tool in xdotool xwd convert compare; do
        command -v "$tool" >/dev/null || fail "$tool is missing: scripts/install-deps test installs it"
    done
    [ -z "$(game_windows)" ] || fail "a game window is already open on $DISPLAY"

    step "starting $*"
    "$@" >"$shots/game.log" 2>&1 &
    game_pid=$!
    # Searched for again and again rather than with --sync: a window that goes while xdotool looks
    # at it, as the Wine desktop's may, ends a search with an X error.
    local deadline=$((SECONDS + GAME_WAIT))
    until window=$(xdotool search --onlyvisible --name "$GAME_TITLE_PATTERN" 2>/dev/null | head -n 1) &&
        [ -n "$window" ]; do
        game_running || fail "the game ended before its window appeared"
        [ $SECONDS -lt $deadline ] || fail "no window titled Pelloria! appeared within $GAME_WAIT s"
        sleep 0.05
    done

    # A mapped window may still be black until its first frame is drawn.
    deadline=$((SECONDS + GAME_WAIT))
    until [ "$(_colour_count)" -ge "$GAME_LEAST_COLOURS" ]; do
        [ $SECONDS -lt $deadline ] || fail "the window shows nothing but one colour"
        game_running || fail "the game ended before its first picture"
        sleep 0.05
    done

    # Without a window manager the focus follows the pointer. With the focus set on the window,
    # xdotool sends its keys through XTEST, as a keyboard would, and not as synthetic events.
    xdotool windowfocus --sync "$window"
    [ "$(xdotool getwindowfocus)" = "$window" ] || fail "the window did not get the keyboard focus"
}

press() {
    xdotool key --delay "$GAME_KEY_DELAY" --window "$window" "$@" || fail "the keys $* could not be sent"
}

hold_key() {
    held_key=$1
    xdotool keydown --window "$window" "$held_key" || fail "$held_key could not be held down"
}

release_key() {
    xdotool keyup --window "$window" "$held_key" || fail "$held_key could not be released"
    held_key=
}

resize_window() {
    xdotool windowsize "$window" "$1" "$2" || fail "the window could not be resized to $1 x $2"
}

capture() {
    local file="$shots/$1.xwd"
    xwd -silent -id "$window" >"$file" || fail "the window could not be captured ($1)"
    echo "$file"
}

screenshot() {
    xwd -silent -id "$window" | convert xwd:- "$1" || fail "the window could not be saved as $1"
}

# Raw xwd files are byte-equal exactly when the window's pixels are.
same_picture() {
    cmp -s "$1" "$2"
}

changed_pixels() {
    local count
    count=$(compare -metric AE "xwd:$1[$3]" "xwd:$2[$3]" null: 2>&1) || [ $? -eq 1 ] ||
        fail "cannot compare $1 and $2: $count"
    # Large counts come in exponent notation.
    awk -v n="$count" 'BEGIN { printf "%d\n", n }'
}

wait_for_change() {
    local before=$1 name=$2 now
    local deadline=$((SECONDS + GAME_WAIT))
    # A capture that fails has said why; so has a fail in the command substitution.
    now=$(capture "$name") || exit 1
    while same_picture "$before" "$now"; do
        if [ $SECONDS -ge $deadline ]; then
            _stop_or_return "the picture did not change within $GAME_WAIT s ($name)" || return 1
        fi
        sleep 0.02
        now=$(capture "$name") || exit 1
    done
    echo "$now"
}

# Reads the game's CPU time and the clock into the caller's cpu and wall, and moves the caller's
# asleep_from to now whenever the game used any CPU since the last reading (asleep_cpu; none
# before the first).
_sample_game() {
    cpu=$(game_cpu_millis) || fail "the game has ended ($1)"
    wall=$(now_millis)
    if [ -z "$asleep_cpu" ] || [ "$cpu" -ne "$asleep_cpu" ]; then
        asleep_cpu=$cpu
        asleep_from=$wall
    fi
}

# Settled: the same picture while the game had QUIET seconds of CPU to draw another; or while
# it slept for a whole second, as a game at rest does, waiting for events with nothing to draw;
# or, should it neither draw nor sleep, for ten times QUIET in all.
wait_until_still() {
    local name=$1 quiet previous now cpu cpu_from wall_from asleep_cpu='' asleep_from wall
    quiet=$(_millis_of "${2:-$GAME_QUIET}")
    local deadline=$((SECONDS + GAME_WAIT))
    previous=$(capture "$name-previous") || exit 1
    _sample_game "$name"
    cpu_from=$cpu
    wall_from=$wall
    while true; do
        sleep 0.02
        now=$(capture "$name") || exit 1
        _sample_game "$name"
        if ! same_picture "$previous" "$now"; then
            mv "$now" "$previous"
            cpu_from=$cpu
            wall_from=$wall
        elif [ $((cpu - cpu_from)) -ge "$quiet" ] || [ $((wall - wall_from)) -ge $((10 * quiet)) ] ||
            { [ $((wall - wall_from)) -ge "$ASLEEP_MILLIS" ] && [ $((wall - asleep_from)) -ge "$ASLEEP_MILLIS" ]; }; then
            rm -f "$previous"
            echo "$now"
            return 0
        fi
        if [ $SECONDS -ge $deadline ]; then
            mv "$previous" "$now"
            echo "$now"
            _stop_or_return "the picture did not come to rest within $GAME_WAIT s ($name)" || return 1
        fi
    done
}

# Five times the quiet span, ten times as long as the game takes to show the effect of a key;
# or a whole second asleep, once the game has nothing left to do.
expect_unchanged() {
    local before=$1 name=$2 quiet now cpu cpu_from wall_from asleep_cpu='' asleep_from wall
    quiet=$((5 * $(_millis_of "$GAME_QUIET")))
    _sample_game "$name"
    cpu_from=$cpu
    wall_from=$wall
    while true; do
        sleep 0.02
        now=$(capture "$name") || exit 1
        same_picture "$before" "$now" || fail "the picture changed ($name)"
        _sample_game "$name"
        if [ $((cpu - cpu_from)) -ge "$quiet" ] || [ $((wall - wall_from)) -ge $((10 * quiet)) ] ||
            [ $((wall - asleep_from)) -ge "$ASLEEP_MILLIS" ]; then
            return 0
        fi
    done
}

# Shows that the game still handles keys and redraws: once the picture has settled, four
# presses of an arrow key change it. Left gets a short try first, since the launcher may sit at
# its left limit already; it cannot sit at both.
answers_keys() {
    local key wait before
    for key in Left:3 Right:$GAME_WAIT Left:$GAME_WAIT; do
        wait=${key#*:}
        key=${key%:*}
        before=$(GAME_TRY=1 wait_until_still answer-before 2>/dev/null) || true
        press "$key" "$key" "$key" "$key"
        GAME_TRY=1 GAME_WAIT=$wait wait_for_change "$before" answer-after >/dev/null 2>&1 && return 0
    done
    return 1
}

wait_for_exit() {
    local deadline=$((SECONDS + GAME_WAIT))
    while game_running; do
        if [ $SECONDS -ge $deadline ]; then
            _stop_or_return "the game still runs $GAME_WAIT s later" || return 1
        fi
        sleep 0.02
    done
    game_status=0
    wait "$game_pid" || game_status=$?
    game_pid=
}

# The game is gone before the release, which only lifts the key for what comes next.
quit_with_escape() {
    xdotool keydown --window "$window" Escape || fail "Escape could not be sent"
    wait_for_exit || {
        xdotool keyup Escape
        return 1
    }
    xdotool keyup Escape
    if [ "$game_status" -ne 0 ]; then
        _stop_or_return "the game ended with status $game_status" || return 1
    fi
}
