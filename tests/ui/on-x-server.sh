#!/usr/bin/env bash
# Runs a command on an X server of its own. Xvfb picks a free display number itself and tells it on
# a pipe, so runs at the same time never meet on one display.
set -euo pipefail
if ! command -v Xvfb >/dev/null; then
    echo "on-x-server: Xvfb is not installed; scripts/setup --tests installs it" >&2
    exit 1
fi

folder=$(mktemp -d)
server=
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$folder"
}
trap cleanup EXIT

mkfifo "$folder/display"
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$folder/display" 2>"$folder/server.log" &
server=$!
if ! read -r number <"$folder/display"; then
    echo "on-x-server: Xvfb did not start:" >&2
    cat "$folder/server.log" >&2
    exit 1
fi

# With no session bus given, Qt's X platform would have the bus library autolaunch one that outlives
# the test; "disabled:" makes it give up at once.
export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-disabled:}"
# The command is the one tests/CMakeLists.txt gives.
# starts: clipboard_tests accessibility_tests
DISPLAY=":$number" QT_QPA_PLATFORM=xcb "$@"
