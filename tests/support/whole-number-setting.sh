# shellcheck shell=bash
# A test script's setting from the environment, read as strictly as WholeNumberSetting.h reads
# one in the C++ tests:
#   whole_number_setting NAME FALLBACK LOWEST HIGHEST
# prints FALLBACK when NAME is unset, and its value when that is a whole decimal number, digits
# only, from LOWEST to HIGHEST. Anything else, the empty text too, names the setting and its
# value and stops the script (or the command substitution it runs in, and set -e the script).
whole_number_setting() {
    local name=$1 fallback=$2 lowest=$3 highest=$4
    if [ -z "${!name+set}" ]; then
        echo "$fallback"
        return
    fi
    local text=${!name}
    local digits=${text#"${text%%[!0]*}"} # without leading zeros, which would read as octal
    digits=${digits:-0}
    # Eighteen digits always fit the shell's 64-bit arithmetic; the ranges here are far smaller.
    if [[ $text =~ ^[0-9]+$ ]] && [ ${#digits} -le 18 ] &&
        [ "$digits" -ge "$lowest" ] && [ "$digits" -le "$highest" ]; then
        echo "$digits"
        return
    fi
    echo "$name='$text' is not a whole decimal number from $lowest to $highest" >&2
    exit 1
}
