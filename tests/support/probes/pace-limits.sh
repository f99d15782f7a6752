# shellcheck shell=bash disable=SC2034
# The limits of the game's frame pace: the end-to-end tests hold the game to them
# (loop-probe.sh), the page's tests and figures too (tests/web/page.py), and the bench's table
# judges its figures by them (bench/table.awk); both read this file as NAME=VALUE lines.
#
# Frames a second at most, wherever the frames meet a refresh of 60 Hz or keep the pace themselves.
MOST_FRAMES_PER_SECOND=61
# Frames once a refresh: the median spacing within 1 ms of 1/60 s, in ms,
LEAST_MEDIAN_SPACING_MS=15.667
MOST_MEDIAN_SPACING_MS=17.667
# and the 95th percentile under this, in the bench's quieter runs.
SPACING_95TH_UNDER_MS=20
