#!/usr/bin/env bash
# Starts the program where no window system it could use is running: each time it must say so in
# its own words and end with status 1, never abort inside Qt.
# Usage: no-display.sh ZELVANE
set -uo pipefail
program=$1
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
failures=0

# A display number with no X server behind it.
number=4093
while [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done

# check NAME [VARIABLE=VALUE...] [-- ARGUMENT...]
check() {
    local name=$1
    shift
    local variables=() arguments=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        variables+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    arguments=("$@")
    local errors status
    local unset=(-u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE)
    # The variables of the case, then the program. starts: zelvane
    errors=$(env "${unset[@]}" XDG_RUNTIME_DIR="$runtime" "${variables[@]}" "$program" "${arguments[@]}" 2>&1 </dev/null)
    status=$?
    if [ "$status" -ne 1 ] || ! grep -q "needs a graphical desktop" <<<"$errors"; then
        echo "FAIL: $name: status $status, said: $errors"
        failures=$((failures + 1))
    else
        echo "ok: $name: $errors"
    fi
}

check "no display at all"
check "a Wayland display with no compositor" WAYLAND_DISPLAY=zelvane-nowhere-0
check "a Wayland display with no compositor, in a Wayland session" WAYLAND_DISPLAY=zelvane-nowhere-0 \
    XDG_SESSION_TYPE=wayland
check "Wayland asked for, no compositor" QT_QPA_PLATFORM=wayland
check "Wayland then X asked for, neither running" "QT_QPA_PLATFORM=wayland;xcb" DISPLAY=":$number"
check "an X display that is not running" DISPLAY=":$number"
# Qt takes its -platform option over the variable, and so does the check.
check "Wayland asked for on the command line, no compositor" QT_QPA_PLATFORM=offscreen -- -platform wayland

[ "$failures" -eq 0 ]
