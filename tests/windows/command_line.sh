#!/usr/bin/env bash
# The Windows game answers the command line as the Linux game does, without a window: the same
# lines on the same streams (in Windows' line ends) and the same exit statuses; only its help is
# its own, the Linux game's without the lines of GLUT's options for X11 (options.sh).
#   command_line.sh LINUX_GAME WINDOWS_GAME
set -euo pipefail
# shellcheck source=options.sh
source "$(dirname "$0")/options.sh"
linux=$1 windows=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs GAME with the arguments, and prints its status; its output goes to FOLDER/out and err.
answer() {
    local game=$1 folder=$2 status=0
    shift 2
    mkdir -p "$folder"
    env -u DISPLAY "$game" "$@" >"$folder/out" 2>"$folder/err" || status=$?
    echo "$status"
}

for arguments in --help --version --bogus -display "--version --help" "-sync --bogus" "--help --bogus" \
    "--version extra"; do
    echo "-- pelloria $arguments"
    # shellcheck disable=SC2086 # the words are the arguments
    linux_status=$(answer "$linux" "$scratch/linux" $arguments)
    # shellcheck disable=SC2086
    windows_status=$(answer "$windows" "$scratch/windows" $arguments)
    [ "$windows_status" = "$linux_status" ] || fail "status $windows_status, on Linux $linux_status"
    if [ "$arguments" = --help ]; then
        for option in $X11_OPTIONS $EVERY_GAMES_OPTIONS; do
            grep -qE -- "^  (-[a-z]+, )*${option}[ ,]" "$scratch/linux/out" || fail "the Linux game's help does not list $option"
        done
        for option in $X11_OPTIONS; do
            sed -Ei -- "/^  (-[a-z]+, )*${option}[ ,]/d" "$scratch/linux/out"
        done
    fi
    for stream in out err; do
        sed 's/\r$//' "$scratch/windows/$stream" >"$scratch/windows/$stream.lines"
        cmp -s "$scratch/linux/$stream" "$scratch/windows/$stream.lines" ||
            fail "std$stream differs: $(diff "$scratch/linux/$stream" "$scratch/windows/$stream.lines")"
    done
    cat "$scratch/linux/out" "$scratch/linux/err" | head -n 2
done
