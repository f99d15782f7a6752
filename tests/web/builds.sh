#!/usr/bin/env bash
# Builds the page with its tests in FOLDER in two steps: the tests' fixed-block pages, which the
# longest web tests need, then everything. Whoever builds holds FOLDER.lock meanwhile.
#   builds.sh pages|all FOLDER   the step, as a test: where a build beside (below) has done it,
#                                shows its output and ends with its status; otherwise builds it
#   builds.sh beside FOLDER      both steps, keeping each one's output and status beside FOLDER
#                                for the tests; scripts/test starts it beside the Linux build,
#                                holding FOLDER.lock for it
set -uo pipefail
step=$1
folder=$2
web=$(dirname "$0")/../../scripts/web
pages="pelloria_fixed_block pelloria_bursting_block pelloria_one_colour_block"

build() {
    if [ "$1" = pages ]; then
        PELLORIA_WEB_TARGETS=$pages "$web" --tests "$folder"
    else
        "$web" --tests "$folder"
    fi
}

if [ "$step" = beside ]; then
    for step in pages all; do
        build $step >"$folder.$step.log" 2>&1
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
