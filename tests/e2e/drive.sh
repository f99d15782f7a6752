# shellcheck shell=bash
# What every end-to-end test sources first: the game's window driver (scripts/lib/game-window.sh,
# whose head lists its functions), with this test's screenshots and the game's output kept in a
# folder named after the test, in the working directory.
# shellcheck source=../../scripts/lib/game-window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/game-window.sh"
keep_screenshots_in "$PWD/$(basename "$0" .sh)"
