# shellcheck shell=bash disable=SC2034
# The game's options, listed by hand apart from the help they are checked against: those that
# mean something on X11 only (GLUT's options for X), which the Windows game leaves out of its
# help, and those that every game has.
X11_OPTIONS="-display -direct -indirect -sync"
EVERY_GAMES_OPTIONS="--help --version -geometry -iconic -gldebug"
