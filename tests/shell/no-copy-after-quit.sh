#!/usr/bin/env bash
# Run on a weston of its own (tests/ui/on-weston.sh): a result copied with real keys is offered to
# other programs while the window runs, and no longer once its process has ended, whether the user
# quits with Ctrl+Q or the session ends it with SIGTERM. Weston keeps a copy of a text selection and
# offers it again when its owner goes away, so what it kept at the end is what is checked, after the
# process is gone.
set -euo pipefail
zelvane=$1
# ctrl+q, or SIGTERM while the compositor is too busy to read for a moment (it stops for 0.2 s), as a
# loaded machine has it: a compositor that finds the program gone before it has read the clearing
# drops it unread. Each on a weston of its own, which puts the window at the same place.
quit=$2
: "${ZELVANE_TEST_INPUT_DISPLAY:?needs the input X server of tests/ui/on-weston.sh}"

folder=$(mktemp -d)
pid=
cleanup() {
    kill -CONT "$ZELVANE_TEST_COMPOSITOR_PID" 2>/dev/null || true
    if [ -n "$pid" ]; then
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$folder"
}
trap cleanup EXIT

# Keys and clicks as a user gives them: the compositor takes a selection only with the serial of a
# real input event.
press() {
    # starts: xdotool
    DISPLAY=$ZELVANE_TEST_INPUT_DISPLAY xdotool "$@"
}
offered() {
    # Nothing on the clipboard is an empty answer too. starts: wl-paste
    timeout 10 wl-paste --no-newline 2>/dev/null || true
}
ended() {
    ! kill -0 "$pid" 2>/dev/null
}

# starts: zelvane
TMPDIR=$folder "$zelvane" &
pid=$!
# The window's time to appear: a click before it is there lands on weston's desktop.
sleep 3
# Until the window has the keyboard, the keys go nowhere: a result (Alt+S, with the pointer moved
# into weston's window, where the X server sends the keys), a click in the result box (weston puts
# the window at the top left of its screen), all of it copied.
copy=
for _ in $(seq 30); do
    ended && break
    press mousemove 5 5 key alt+s
    sleep 0.3
    press mousemove 250 313 click 1
    sleep 0.2
    press key ctrl+a ctrl+c
    sleep 0.3
    copy=$(offered)
    # Not the quantity's "1", copied when the click missed the result box.
    [ "${#copy}" -ge 6 ] && break
    sleep 0.5
done
if [ "${#copy}" -lt 6 ]; then
    echo "FAIL ($quit): no copy of a result was offered while the window ran" >&2
    exit 1
fi
# wl-paste took the keyboard for a moment; the quit keys go again until the window has it back.
for _ in $(seq 50); do
    ended && break
    if [ "$quit" = SIGTERM ]; then
        kill -STOP "$ZELVANE_TEST_COMPOSITOR_PID"
        kill -TERM "$pid"
        sleep 0.2
        kill -CONT "$ZELVANE_TEST_COMPOSITOR_PID"
    else
        press key "$quit"
    fi
    for _ in $(seq 10); do
        ended && break
        sleep 0.1
    done
done
status=0
wait "$pid" || status=$?
pid=
if [ "$status" -ne 0 ]; then
    echo "FAIL ($quit): the program ended with status $status" >&2
    exit 1
fi
left=$(offered)
if [ -n "$left" ]; then
    echo "FAIL ($quit): after the program ended, the clipboard still offers '$left'" >&2
    exit 1
fi
