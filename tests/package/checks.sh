#!/usr/bin/env bash
# Checks of the Debian package as Debian's tools, a packager and a player see it.
#   checks.sh CHECK PACKAGE UNPACKED APPSTREAM_ID
# PACKAGE is the .deb, UNPACKED the folder it was unpacked into with dpkg-deb -x.
set -euo pipefail
check=$1 package=$2 unpacked=$3 id=$4 metainfo=usr/share/metainfo/$4.metainfo.xml
game=$unpacked/usr/games/pelloria

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The files of a Debian game at their places, and nothing more: no library or header of the build.
lists_files() {
    local listing files expected
    listing=$(dpkg-deb -c "$package")
    echo "$listing"
    files=$(awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' <<<"$listing" | sort)
    expected=$(sort <<EOF_FILES
usr/games/pelloria
usr/share/applications/pelloria.desktop
usr/share/doc/pelloria/changelog.gz
usr/share/doc/pelloria/copyright
$(for size in 16 22 24 32 48 64 128 256; do echo "usr/share/icons/hicolor/${size}x${size}/apps/pelloria.png"; done)
usr/share/icons/hicolor/scalable/apps/pelloria.svg
usr/share/man/man6/pelloria.6.gz
$metainfo
EOF_FILES
    )
    [ "$files" = "$expected" ] || fail "the package holds other files than expected: $(diff <(echo "$expected") <(echo "$files"))"
    grep -qE '^-rwxr-xr-x root/root .* \./usr/games/pelloria$' <<<"$listing" || fail "the binary is not an executable of root's"
    for size in 16 22 24 32 48 64 128 256; do
        file -b "$unpacked/usr/share/icons/hicolor/${size}x${size}/apps/pelloria.png" |
            grep -q "^PNG image data, $size x $size," || fail "the ${size}x${size} icon is not a PNG of that size"
    done
    file -b "$unpacked/usr/share/icons/hicolor/scalable/apps/pelloria.svg" | grep -q "^SVG Scalable Vector Graphics image" ||
        fail "the scalable icon is not an SVG"
}

control_fields() {
    dpkg-deb -f "$package"
    [ "$(dpkg-deb -f "$package" Package)" = pelloria ] || fail "the package is not named pelloria"
    [ "$(dpkg-deb -f "$package" Section)" = games ] || fail "the section is not games"
    [ -n "$(dpkg-deb -f "$package" Maintainer)" ] || fail "no maintainer"
    # Computed from the binary's own libraries.
    dpkg-deb -f "$package" Depends | grep -q 'libglut' || fail "the dependencies do not name freeglut"
    [ "$(dpkg-deb -f "$package" Description | wc -l)" -gt 2 ] || fail "no long description"
    [ "$(basename "$package")" = "pelloria_$(dpkg-deb -f "$package" Version)_$(dpkg-deb -f "$package" Architecture).deb" ] ||
        fail "the file is not named pelloria_<version>_<arch>.deb"
}

desktop_entry() {
    local entry=$unpacked/usr/share/applications/pelloria.desktop output
    cat "$entry"
    output=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $output"
    [ -z "$output" ] || fail "desktop-file-validate warns: $output"
    grep -qx 'Categories=Game;LogicGame;' "$entry" || fail "not in the Game and LogicGame categories"
    # What the window's WM_CLASS says, so that docks and taskbars match the window to this entry.
    grep -qx 'StartupWMClass=Pelloria' "$entry" || fail "StartupWMClass does not name the window's class"
    # The menu starts what the package installs, and shows its icon.
    grep -qx 'Exec=pelloria' "$entry" || fail "Exec does not name the binary"
    grep -qx 'Icon=pelloria' "$entry" || fail "Icon does not name the icon"
}

metadata() {
    local output
    # Clean even of the pedantic notes, and carrying the id that its file is named after.
    output=$(appstreamcli validate --no-net --pedantic --explain "$unpacked/$metainfo") ||
        fail "the metadata is not valid: $output"
    echo "$output"
    grep -q '^[EWIP]: ' <<<"$output" && fail "appstreamcli has notes on the metadata"
    grep -qxF "  <id>$id</id>" "$unpacked/$metainfo" || fail "the metadata's id is not $id"
    # The whole tree: the metadata, the desktop entry it launches and the icons together.
    appstreamcli validate-tree --no-net "$unpacked" || fail "the installed tree is not valid"
}

# Nothing points at an address that no one configured: no Homepage, no Source, no screenshot, no
# made-up maintainer address, and no upstream contact but a configured one.
ships_no_placeholder_address() {
    local field file
    for field in Homepage Vcs-Browser; do
        [ -z "$(dpkg-deb -f "$package" "$field")" ] || fail "the package has a $field field"
    done
    grep -q '^Source:\|^Upstream-Contact:' "$unpacked/usr/share/doc/pelloria/copyright" &&
        fail "the copyright file names a source or contact: $(cat "$unpacked/usr/share/doc/pelloria/copyright")"
    grep -q '<url\|<screenshot' "$unpacked/$metainfo" && fail "the metadata names an address: $(cat "$unpacked/$metainfo")"
    for file in "$unpacked/$metainfo" "$unpacked/usr/share/doc/pelloria/copyright" "$unpacked/usr/share/applications/pelloria.desktop"; do
        grep -Hn 'https\?://' "$file" | grep -v 'debian.org/doc/packaging-manuals/copyright-format' &&
            fail "$file names an address"
    done
    dpkg-deb -f "$package" Maintainer Description | grep -n 'example\.\(org\|com\|net\)' &&
        fail "the control fields name a placeholder address"
    zcat "$unpacked/usr/share/doc/pelloria/changelog.gz" | grep -n 'example\.\(org\|com\|net\)' &&
        fail "the changelog names a placeholder address"
    # Nor is the component id, which stays once published, under a domain kept for examples,
    # tests or nowhere.
    grep -Eq '^(org|com|net)\.example\.|^example\.|^(invalid|test|localhost)\.' <<<"$id" &&
        fail "the metadata's component id $id is a placeholder"
    return 0
}

# The addresses configured for this package, in the places that carry them.
carries_the_configured_addresses() {
    local copyright=$unpacked/usr/share/doc/pelloria/copyright
    [ "$(dpkg-deb -f "$package" Homepage)" = "$PELLORIA_HOMEPAGE" ] || fail "Homepage is not $PELLORIA_HOMEPAGE"
    [ "$(dpkg-deb -f "$package" Maintainer)" = "$PELLORIA_MAINTAINER" ] || fail "Maintainer is not $PELLORIA_MAINTAINER"
    grep -qxF "Source: $PELLORIA_SOURCE_URL" "$copyright" || fail "copyright's Source is not $PELLORIA_SOURCE_URL"
    grep -qxF "Upstream-Contact: $PELLORIA_MAINTAINER" "$copyright" || fail "copyright's Upstream-Contact is not the maintainer"
    grep -qF "<url type=\"homepage\">$PELLORIA_HOMEPAGE</url>" "$unpacked/$metainfo" || fail "no homepage in the metadata"
    grep -qF "<url type=\"vcs-browser\">$PELLORIA_SOURCE_URL</url>" "$unpacked/$metainfo" || fail "no source in the metadata"
    grep -qF ">$PELLORIA_SCREENSHOT_URL</image>" "$unpacked/$metainfo" || fail "no screenshot in the metadata"
    zcat "$unpacked/usr/share/doc/pelloria/changelog.gz" | grep -qF -- " -- $PELLORIA_MAINTAINER  " ||
        fail "the changelog is not signed by the maintainer"
}

lintian_finds_no_errors() {
    lintian --fail-on error --display-info "$package" || fail "lintian found errors"
}

# One version number: the package's, the binary's, the manual page's and the metadata's.
one_version() {
    local version
    version=$(dpkg-deb -f "$package" Version)
    [ "$(env -u DISPLAY "$game" --version)" = "Pelloria! $version" ] || fail "--version does not say $version"
    grep -qF "<release version=\"$version\"" "$unpacked/$metainfo" || fail "the metadata's release is not $version"
    zcat "$unpacked/usr/share/man/man6/pelloria.6.gz" | grep -q "^\.TH PELLORIA 6 .*\"Pelloria! $version\"" ||
        fail "the manual page is not of $version"
    zcat "$unpacked/usr/share/doc/pelloria/changelog.gz" | head -n 1 | grep -qF "pelloria ($version)" ||
        fail "the changelog's last entry is not $version"
}

# data/help.txt as X11 has it: the lines marked for other rooms only left out, the marks of those
# for X11 too taken off.
x11_help() {
    sed -E '/^[a-z0-9,]+\|/{/^([a-z0-9]+,)*x11[,|]/!d;s/^[^|]*\|//}' "$(dirname "$0")/../../data/help.txt"
}

# The manual page says what --help says, as both are made from data/help.txt (as X11 has it): the
# lines after the usage, every key and option with its text, and the running text of
# each section.
manual_says_the_help() {
    local manual expected missing=0
    # One long line per paragraph, in plain ASCII, with single spaces.
    manual=$(zcat "$unpacked/usr/share/man/man6/pelloria.6.gz" | MANWIDTH=10000 man -E ascii -l - 2>&1 |
        col -bx | tr -s ' ')
    echo "$manual"
    while IFS= read -r expected; do
        grep -qF -- "$expected" <<<"$manual" || {
            echo "the manual page does not say: $expected" >&2
            missing=1
        }
    done < <(awk '
        NR == 1 || /^[A-Z][a-z]+:$/ { next }
        /^  [^ ].*[^ ]   *[^ ]/ {
            match($0, /^  [^ ].*[^ ]   */)
            term = substr($0, 3, RLENGTH - 2); sub(/ +$/, "", term); print term
            text = substr($0, RLENGTH + 1); print toupper(substr(text, 1, 1)) substr(text, 2) "."
            next
        }
        /^  [^ ]/ { sub(/^  /, ""); split($0, sentences, /\. /); for (i in sentences) print sentences[i]; next }
        /^[^ ]/ { split($0, sentences, /\. /); for (i in sentences) print sentences[i] }' <(x11_help))
    [ "$missing" -eq 0 ] || fail "the manual page leaves out some of the help"
}

# --help and a refusal need no display at all; the refusal comes before any window could open.
answers_without_display() {
    local output status
    output=$(env -u DISPLAY "$game" --help) || fail "--help ended with status $?"
    echo "$output"
    # On X11 the lines of data/help.txt for X11, without their marks.
    [ "$output" = "$(x11_help)" ] || fail "--help does not print data/help.txt"
    status=0
    output=$(env -u DISPLAY "$game" --bogus 2>&1) || status=$?
    [ "$status" -eq 2 ] || fail "--bogus ended with status $status"
    [ "$output" = "pelloria: unknown option '--bogus'; try 'pelloria --help'" ] || fail "--bogus answered: $output"
}

# GLUT still gets its own options: with no DISPLAY, only -display can tell it where to open the
# window. Escape then ends the game as usual.
glut_takes_its_display_option() {
    local display=${DISPLAY:?needs the test display}
    # shellcheck source=../../scripts/lib/game-window.sh
    source "$(dirname "$0")/../../scripts/lib/game-window.sh"
    start_game env -u DISPLAY "$game" -display "$display" -sync
    quit_with_escape
}

"$check"
