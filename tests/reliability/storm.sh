#!/usr/bin/env bash
# Sends a storm of random real key presses and window resizes to the running game, checking
# between batches that it still answers keys and redraws, then quits with Escape: the game
# must end with status 0.
#   storm.sh GAME [BATCHES] [KEYS_PER_BATCH] [SEED]
set -euo pipefail
game=$1
batches=${2:-${PELLORIA_STORM_BATCHES:-30}}
keys_per_batch=${3:-100}
RANDOM=${4:-${PELLORIA_STORM_SEED:-4711}}
source "$(dirname "$0")/game-window.sh"
require_display

# Every kind of key but Escape, and no Ctrl chord that types byte 27 (Ctrl+[ and Ctrl+3 do).
keys=(w a s d w a s d Left Right Up Down Left Right Up Down W A S D)
for key in {a..z} {A..Z} {0..9} comma period slash semicolon apostrophe minus equal grave \
    backslash bracketleft bracketright Return Tab BackSpace Delete Home End Prior Next Insert \
    F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 KP_Add KP_Enter KP_5 KP_Left Shift_L Control_R Alt_L \
    Caps_Lock shift+Left shift+w ctrl+a ctrl+w ctrl+d ctrl+z ctrl+2 ctrl+8 alt+d; do
    keys+=("$key")
done
# Few shots, so that the game cannot be lost before the Escape that ends it: a defeat takes at
# least five shots stacked in one line from the block to the deadline layer.
shots_left=8

"$game" &
pid=$!
window=$(find_game_window 60) || true
if [ -z "$window" ]; then
    echo "the game's window did not appear within 60 s" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
fi

# Stops the storm with the reason, and whether the game is still there.
fail() {
    if is_running "$pid"; then
        echo "$1 (the game still runs)" >&2
        kill "$pid"
    else
        local status=0
        wait "$pid" || status=$?
        echo "$1 (the game had ended, status $status)" >&2
    fi
    exit 1
}
send() {
    xdotool "$@" || fail "batch $batch: xdotool $1 failed"
}

sizes_sent=0
for ((batch = 1; batch <= batches; batch++)); do
    batch_keys=()
    for ((i = 0; i < keys_per_batch; i++)); do
        batch_keys+=("${keys[RANDOM % ${#keys[@]}]}")
    done
    if [ "$shots_left" -gt 0 ] && [ $((batch % 4)) -eq 0 ]; then
        batch_keys[RANDOM % keys_per_batch]=space
        shots_left=$((shots_left - 1))
    fi
    # Caps Lock ends each batch off again: the display is shared with the tests after this one.
    caps_presses=0
    for key in "${batch_keys[@]}"; do
        [ "$key" != Caps_Lock ] || caps_presses=$((caps_presses + 1))
    done
    [ $((caps_presses % 2)) -eq 0 ] || batch_keys+=(Caps_Lock)
    press_keys "$window" "${batch_keys[@]}" || fail "batch $batch: the keys could not be sent"

    for size in "$((1 + RANDOM % 1000)) $((1 + RANDOM % 760))" "1 1" "1 700" "1000 1"; do
        [ $((RANDOM % 3)) -eq 0 ] || continue
        # shellcheck disable=SC2086
        send windowsize "$window" $size
        sizes_sent=$((sizes_sent + 1))
    done
    send windowsize "$window" 640 480
    sizes_sent=$((sizes_sent + 1))

    is_running "$pid" || fail "the game ended during batch $batch"
    answers_keys "$window" 15 || fail "the game stopped answering keys after batch $batch"
done

press_escape_and_wait "$window" "$pid" 20
if [ "$exit_status" -ne 0 ]; then
    echo "the game ended with status $exit_status" >&2
    exit 1
fi
echo "storm: $((batches * keys_per_batch)) random keys and $sizes_sent resizes in $batches batches, then Escape: status 0"
