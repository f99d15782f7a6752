# shellcheck shell=bash
# What the build scripts show of their tools on a quiet run: what goes wrong and what warns, not
# the tools' own news. VERBOSE=1 shows everything. Sourced by scripts/test, scripts/windows,
# scripts/package and scripts/web.
#   verbose                 true when VERBOSE is set to anything but 0
#   quiet_build FOLDER [ARGUMENT...]   cmake --build FOLDER ARGUMENT..., without ninja's progress
#                           and its "no work to do"
#   quiet_cpack ARGUMENT... cpack ARGUMENT... in the current folder, without its output and its
#                           note on generating the dependency list

verbose() {
    [ -n "${VERBOSE:-}" ] && [ "$VERBOSE" != 0 ]
}

quiet_build() {
    if verbose; then
        cmake --build "$@"
    else
        cmake --build "$@" -- --quiet | { grep -v '^ninja: no work to do\.$' || true; }
    fi
}

quiet_cpack() {
    if verbose; then
        cpack "$@"
    else
        # The note comes on cpack's error output, with any real warning.
        cpack "$@" 2>&1 >/dev/null | { grep -v '^CPackDeb: - Generating dependency list$' >&2 || true; }
    fi
}
