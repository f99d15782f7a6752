#!/usr/bin/env bash
# Checks of the Windows zip as a player and Windows see it.
#   zip.sh unpack ZIP FOLDER     unpacks ZIP into FOLDER, made anew, and puts a script pelloria
#                                beside the game in the zip's one top folder that starts it under Wine
#   zip.sh CHECK ZIP FOLDER HELP_FILE   one check of the zip, unpacked in FOLDER; HELP_FILE is the
#                                help of the Windows game
#   zip.sh packs_the_same_bytes ZIP OTHER_FOLDER   builds the same tree again in OTHER_FOLDER
set -euo pipefail
check=$1 zip=$2 folder=$3 help=${4:-}
top=$(basename "$zip" .zip)
game=$folder/$top/pelloria.exe
MOST_BYTES=$((2 * 1024 * 1024))
MOST_COLUMNS=80
# What every Windows has: the game needs no DLL of its own.
SYSTEM_DLLS="ADVAPI32.dll GDI32.dll GLU32.dll KERNEL32.dll msvcrt.dll OPENGL32.dll USER32.dll WINMM.dll"
# shellcheck source=options.sh
source "$(dirname "$0")/options.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

unpack() {
    rm -rf "$folder"
    mkdir -p "$folder"
    (cd "$folder" && cmake -E tar xf "$zip")
    printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$game" >"$folder/$top/pelloria"
    chmod +x "$folder/$top/pelloria"
}

# The game and its two texts in one top folder named after the zip, so that "Extract here" makes
# that folder and nothing else; nothing of the Linux layout; within the size.
holds_the_game_and_its_texts() {
    local listing size
    listing=$(cmake -E tar tf "$zip" | sort)
    echo "$listing"
    [ "$listing" = "$(printf '%s\n' "$top/LICENSE.txt" "$top/README.txt" "$top/pelloria.exe")" ] ||
        fail "the zip holds other files than $top/ with the game and its two texts"
    size=$(stat -c %s "$zip")
    echo "-- the zip is $size bytes"
    [ "$size" -le $MOST_BYTES ] || fail "the zip is $size bytes, more than $MOST_BYTES"
}

# A window program (no console window from Explorer) that needs Windows' own DLLs only.
is_a_window_program_on_system_dlls_only() {
    local headers dll
    headers=$(x86_64-w64-mingw32-objdump -p "$game")
    grep -E 'DLL Name|^Subsystem' <<<"$headers"
    grep -q '^Subsystem[[:space:]]*00000002' <<<"$headers" || fail "not a window (GUI) program"
    for dll in $(awk '/DLL Name:/ { print $3 }' <<<"$headers"); do
        [[ " $SYSTEM_DLLS " == *" $dll "* ]] || fail "it needs $dll, which Windows does not have"
    done
}

# The icon, named as freeglut's window class looks it up, in the sizes Windows uses; and the
# version of project(), which --version also prints.
carries_its_icon_and_version() {
    local resources icon sizes version
    resources=$(wrestool --list "$game")
    echo "$resources"
    grep -q -- "--type=14 --name='GLUT_ICON'" <<<"$resources" || fail "no icon group named GLUT_ICON"
    [ "$(grep -c -- '--type=14' <<<"$resources")" -eq 1 ] || fail "more than one icon group"
    icon=$(mktemp)
    trap 'rm -f "$icon"' RETURN
    wrestool --extract --type=14 --name=GLUT_ICON "$game" >"$icon"
    sizes=$(icotool --list "$icon" | sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\).*/\1x\2/p' | sort -n | tr '\n' ' ')
    echo "-- icon sizes: $sizes"
    [ "$sizes" = "16x16 32x32 48x48 256x256 " ] || fail "the icon's sizes are $sizes"
    version=$(env -u DISPLAY wine "$game" --version | tr -d '\r')
    version=${version#Pelloria! }
    wrestool --extract --raw --type=16 "$game" | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr -c '[:print:]' '\n' | grep -v '^$' >"$icon"
    for field in FileVersion ProductVersion; do
        grep -A1 -x "$field" "$icon" | grep -qx "$version" || fail "$field is not $version"
    done
}

# README.txt holds the help that --help prints on Windows, line for line, with Windows' line ends:
# none of GLUT's options for X11, every other option; and it wraps at 80 columns.
readme_holds_the_help() {
    local readme=$folder/$top/README.txt option long
    head -n 3 "$readme"
    [ "$(grep -c $'\r$' "$readme")" -eq "$(wc -l <"$readme")" ] || fail "README.txt has lines without Windows' line ends"
    tr -d '\r' <"$readme" | awk -v help="$help" 'BEGIN { while ((getline line < help) > 0) want = want line "\n" }
        { text = text $0 "\n" } END { exit index(text, want) ? 0 : 1 }' || fail "README.txt does not hold the help as it is"
    for option in $X11_OPTIONS; do
        grep -q -- "^  $option" "$readme" && fail "README.txt lists $option, which means nothing on Windows"
    done
    for option in $EVERY_GAMES_OPTIONS; do
        grep -q -- "^  $option " "$readme" || fail "README.txt does not list $option"
    done
    long=$(tr -d '\r' <"$readme" | awk -v most=$MOST_COLUMNS 'length($0) > most')
    [ -z "$long" ] || fail "README.txt has lines longer than $MOST_COLUMNS columns: $long"
    grep -q 'LICENSE.txt' "$readme" || fail "README.txt does not point to LICENSE.txt"
}

# The same tree, built again from nothing but itself in another folder, packs the same bytes.
packs_the_same_bytes() {
    local again
    "$(dirname "$0")/../../scripts/windows" "$folder" >"$folder.log" 2>&1 || fail "the second build failed: $(tail -n 20 "$folder.log")"
    again=$folder/$(basename "$zip")
    cmp "$zip" "$again" || fail "the second build packed other bytes: $(cmp -l "$zip" "$again" | head -n 5)"
    echo "-- both builds packed $(stat -c %s "$zip") bytes, the same"
}

"$check"
