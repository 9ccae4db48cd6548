#!/usr/bin/env bash
# Runs a command as a client of a weston of its own, with no screen: weston draws into an X server of
# its own (Xvfb), whose pointer and keyboard are its seat. Weston's headless backend would do without
# the X server but has no seat, and without one a client has no clipboard nor keyboard focus. The
# screen never locks (--idle-time=0): a locked screen would take the keyboard from the windows.
# The command runs on Wayland alone (no DISPLAY); ZELVANE_TEST_INPUT_DISPLAY names the X server, for a
# test that types as a user does (xdotool), since the compositor accepts a clipboard change only with
# the serial of a real input event.
set -euo pipefail
# Once on an X server of its own (on-x-server.sh), which then runs this script again with DISPLAY set.
if [ -z "${ZELVANE_WESTON_ON_X:-}" ]; then
    # starts: bash
    exec bash "$(dirname "$0")/on-x-server.sh" env ZELVANE_WESTON_ON_X=1 bash "$0" "$@"
fi
unset ZELVANE_WESTON_ON_X
if ! command -v weston >/dev/null; then
    echo "on-weston: weston is not installed; scripts/setup --tests installs it" >&2
    exit 1
fi

folder=$(mktemp -d)
runtime="$folder/runtime"
mkdir -m 700 "$runtime"
compositor=
cleanup() {
    if [ -n "$compositor" ]; then
        kill "$compositor" 2>/dev/null || true
        wait "$compositor" 2>/dev/null || true
    fi
    rm -rf "$folder"
}
trap cleanup EXIT

XDG_RUNTIME_DIR="$runtime" weston --backend=x11-backend.so --use-pixman --socket=weston --idle-time=0 \
    --width=1024 --height=768 --no-config --log="$folder/weston.log" &
compositor=$!
for _ in $(seq 100); do
    [ -S "$runtime/weston" ] && break
    if ! kill -0 "$compositor" 2>/dev/null; then break; fi
    sleep 0.1
done
if [ ! -S "$runtime/weston" ]; then
    echo "on-weston: weston did not start:" >&2
    cat "$folder/weston.log" >&2
    exit 1
fi

# The socket by its full path: tests that give their children runtime folders of their own still
# reach this compositor.
export WAYLAND_DISPLAY="$runtime/weston" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=wayland
export ZELVANE_TEST_INPUT_DISPLAY="$DISPLAY"
# For a test that makes the compositor slow to read what a client sends it.
export ZELVANE_TEST_COMPOSITOR_PID="$compositor"
# The windows draw into shared memory, as weston's pixman renderer reads them; Mesa's EGL, which Qt
# would load for nothing, leaks from a driver it unloads before the leak check.
export QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none
export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-disabled:}"
unset DISPLAY
# The command is the one tests/CMakeLists.txt gives.
# starts: clipboard_tests instance_tests main_window_tests bash
"$@"
