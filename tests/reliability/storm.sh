#!/usr/bin/env bash
# Sends a storm of random real key presses and window resizes to the running game, checking
# between batches that it still answers keys and redraws, then quits with Escape: the game
# must end with status 0.
#   storm.sh GAME [PART PARTS]   PART of PARTS (1 of 1 by default): the batches of that share of
#                                the storm, the same keys and sizes as in the whole storm, sent
#                                to a game of its own, so that the shares can run side by side
#   PELLORIA_STORM_BATCHES=N   how many batches of 100 keys, 1 to 100000 (30 by default)
#   PELLORIA_STORM_SEED=S      the seed of the keys and sizes, 0 to 4294967295 (4711 by default)
set -euo pipefail
# shellcheck source=../../scripts/lib/game-window.sh
source "$(dirname "$0")/../../scripts/lib/game-window.sh"
# shellcheck source=../support/whole-number-setting.sh
source "$(dirname "$0")/../support/whole-number-setting.sh"
game=$1
part=${2:-1}
parts=${3:-1}
batches=$(whole_number_setting PELLORIA_STORM_BATCHES 30 1 100000)
RANDOM=$(whole_number_setting PELLORIA_STORM_SEED 4711 0 4294967295)
keys_per_batch=100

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

# The keys of a batch come as fast as the X server takes them; an answer may take a while.
GAME_KEY_DELAY=1
GAME_WAIT=15
start_game "$game"

# Every batch is drawn, in the whole storm's order, and those of this part are sent.
first=$(((part - 1) * batches / parts + 1))
last=$((part * batches / parts))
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
    sizes=()
    for size in "$((1 + RANDOM % 1000)) $((1 + RANDOM % 760))" "1 1" "1 700" "1000 1"; do
        [ $((RANDOM % 3)) -eq 0 ] || continue
        sizes+=("$size")
    done
    sizes+=("640 480")
    [ "$batch" -ge "$first" ] && [ "$batch" -le "$last" ] || continue

    press "${batch_keys[@]}"
    for size in "${sizes[@]}"; do
        # shellcheck disable=SC2086
        resize_window $size
        sizes_sent=$((sizes_sent + 1))
    done

    game_running || fail "the game ended during batch $batch"
    answers_keys || fail "the game stopped answering keys after batch $batch"
done

quit_with_escape
echo "storm: $(((last - first + 1) * keys_per_batch)) random keys and $sizes_sent resizes in batches $first to" \
    "$last of $batches, then Escape: status 0"
