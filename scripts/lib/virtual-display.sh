# shellcheck shell=bash
# The one way this tree starts a virtual X display. Sourced by scripts/virtual-display, which runs
# a command on a display of its own, and by the tests that need a second display, one they may
# kill, or one that outlives them.
#   start_virtual_display LOG [--detached]
#       starts an X server on a virtual 1024 x 768 screen of 24-bit colour, reachable through its
#       local socket only, with its output in LOG, and waits until it accepts clients; sets
#       virtual_display (":N") and virtual_display_pid. When it does not start, says so with its
#       output and returns 1. --detached starts it in a session of its own holding none of the
#       caller's descriptors, so that it outlives the caller, and ctest, which waits for a test's
#       descriptors to close, does not wait for it.
virtual_display=
virtual_display_pid=

start_virtual_display() {
    local log=$1 detached=${2:-} number='' launcher=()
    command -v Xvfb >/dev/null || {
        echo "Xvfb is missing: scripts/install-deps test installs it" >&2
        return 1
    }
    [ "$detached" = --detached ] && launcher=(setsid)
    # The server picks a free display number itself, so that any number of them run side by side,
    # and writes it to the pipe once it accepts clients; the read ends empty when the server ends
    # without one. By default an X server resets when its last client leaves, and drops a client
    # that connects meanwhile, such as a game starting as a window search ends: -noreset keeps it
    # as it is.
    rm -f "$log.number"
    mkfifo "$log.number"
    "${launcher[@]}" Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$log.number" \
        </dev/null >"$log" 2>&1 &
    virtual_display_pid=$!
    read -r number <"$log.number" || true
    rm -f "$log.number"
    if [ -z "$number" ]; then
        echo "The virtual display did not start:" >&2
        cat "$log" >&2
        return 1
    fi
    virtual_display=:$number
}
