#!/usr/bin/env bash
# Builds the page with its tests in FOLDER. A whole run of scripts/test starts that build beside
# the Linux build, holding FOLDER.lock until it is done and keeping its output in FOLDER.log: this
# waits for it, shows its output, and builds what is left, which is nothing once it has succeeded.
#   builds.sh FOLDER
set -euo pipefail
folder=$1
exec 8>"$folder.lock"
flock 8
if [ -f "$folder.log" ]; then
    cat "$folder.log"
    rm -f "$folder.log"
fi
exec "$(dirname "$0")/../../scripts/web" --tests "$folder"
