#!/usr/bin/env bash
# Checks of the shape of the game's source tree.
#   checks.sh CHECK SOURCE_FOLDER
set -euo pipefail
check=$1 src=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# No module includes one that includes it back, directly or through others; a module is a header
# and its source together, so that two pairs calling each other count as a circle too.
no_include_circle() {
    local pairs loops
    pairs=$(cd "$src" && grep -rE --include='*.h' --include='*.cpp' '^#include "[^"]+\.h"' . |
        sed -E 's|^\./([^:]+)\.(h\|cpp):#include "([^"]+)\.h".*|\1 \3|')
    echo "-- $(wc -l <<<"$pairs") includes between the modules of $src"
    # tsort names the members of every loop it finds on its standard error.
    loops=$(tsort <<<"$pairs" 2>&1 >/dev/null) || fail "modules in a circle of includes: $loops"
}

# The platforms' differences live in src/platform, chosen by the build: none is decided by the
# preprocessor in the game's own folders.
no_platform_condition_in_the_games_code() {
    local found
    found=$(cd "$src" && grep -rnE '^\s*#\s*(if|ifdef|ifndef|elif)\b.*(_WIN32|_WIN64|__linux__|__unix__|__APPLE__|__EMSCRIPTEN__|WIN32)' \
        app anim playfield time || true)
    [ -z "$found" ] || fail "a platform condition in the game's code: $found"
}

"$check"
