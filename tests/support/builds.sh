#!/usr/bin/env bash
# Builds the web page or the Windows game with its tests in FOLDER, the page in two steps: the
# tests' fixed-block pages, which the longest web tests need, then everything. Whoever builds holds
# FOLDER.lock meanwhile.
#   builds.sh web|windows STEP FOLDER   the step (pages or all), as a test: where a build beside
#                                       (below) has done it, shows its output and ends with its
#                                       status; otherwise builds it
#   builds.sh web|windows beside FOLDER every step, keeping each one's output and status beside
#                                       FOLDER for the tests; scripts/test starts it beside the
#                                       Linux build, holding FOLDER.lock for it
set -uo pipefail
what=$1
step=$2
folder=$3
scripts=$(dirname "$0")/../../scripts
pages="pelloria_fixed_block pelloria_bursting_block pelloria_one_colour_block"

build() {
    if [ "$1" = pages ]; then
        PELLORIA_WEB_TARGETS=$pages "$scripts/web" --tests "$folder"
    else
        "$scripts/$what" --tests "$folder"
    fi
}

if [ "$step" = beside ]; then
    steps=(all)
    [ "$what" = web ] && steps=(pages all)
    for step in "${steps[@]}"; do
        build "$step" >"$folder.$step.log" 2>&1
        echo $? >"$folder.$step.status"
    done
    exit 0
fi

exec 9>"$folder.lock"
while true; do
    if [ -f "$folder.$step.status" ]; then
        cat "$folder.$step.log"
        status=$(cat "$folder.$step.status")
        rm -f "$folder.$step.log" "$folder.$step.status"
        exit "$status"
    fi
    if flock -n 9; then
        set -e
        build "$step"
        exit 0
    fi
    sleep 0.2
done
