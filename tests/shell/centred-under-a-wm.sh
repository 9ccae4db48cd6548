#!/usr/bin/env bash
# Under a window manager the window's frame, title bar and all, opens centred in the area the
# taskbars leave free: with no taskbar, one at the bottom and one at the top. Closing the window
# through the window manager then ends the program and leaves no instance socket behind. Run on an X
# server of its own (tests/ui/on-x-server.sh); $1 is the program.
set -euo pipefail
program=$1
folder=$(mktemp -d)
export HOME="$folder/home" XDG_CONFIG_HOME="$folder/config" XDG_CACHE_HOME="$folder/cache"
export XDG_RUNTIME_DIR="$folder/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$folder"
}
trap cleanup EXIT

# Tries a command every tenth of a second, for at most 20 seconds.
eventually() {
    for _ in $(seq 200); do
        # starts: xprop xdotool xwininfo
        if "$@"; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

openbox >"$folder/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
if ! eventually wm_running; then
    echo "centred-under-a-wm: openbox did not start:" >&2
    cat "$folder/openbox.log" >&2
    exit 1
fi

# A taskbar: a window whose strut the window manager takes off the free area.
xmessage -name zelvane-test-bar -geometry 1280x40+0+0 -buttons '' bar >/dev/null 2>&1 &
pids+=($!)
bar_window() { xdotool search --classname zelvane-test-bar >"$folder/bar"; }
eventually bar_window
bar=$(head -n 1 "$folder/bar")

# x y width height of the free area of the current desktop.
work_area() { xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4; }

failures=0
check_placement() {
    local case=$1 strut=$2
    xprop -id "$bar" -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL "$strut"
    expected_area=$3
    area_set() { [ "$(work_area)" = "$expected_area" ]; }
    if ! eventually area_set; then
        echo "FAIL: $case: the free area is $(work_area), not $expected_area" >&2
        failures=$((failures + 1))
        return
    fi
    # starts: zelvane
    "$program" >"$folder/program.log" 2>&1 &
    local pid=$!
    pids+=("$pid")
    window_shown() { xdotool search --onlyvisible --name '^Zelvane v' >"$folder/window" 2>/dev/null; }
    if ! eventually window_shown; then
        echo "FAIL: $case: no window came up" >&2
        cat "$folder/program.log" >&2
        failures=$((failures + 1))
        return
    fi
    local window
    window=$(head -n 1 "$folder/window")
    # The frame from the client area and the extents the window manager gives it.
    frame() {
        local info left right top bottom x y w h
        info=$(xwininfo -id "$window")
        x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
        y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
        w=$(awk '/Width:/ {print $2}' <<<"$info")
        h=$(awk '/Height:/ {print $2}' <<<"$info")
        read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
        echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
    }
    centred() {
        local ax ay aw ah fx fy fw fh
        read -r ax ay aw ah <<<"$expected_area"
        read -r fx fy fw fh < <(frame) || return 1
        [ "$fx" -eq $((ax + (aw - fw) / 2)) ] && [ "$fy" -eq $((ay + (ah - fh) / 2)) ]
    }
    if eventually centred; then
        echo "PASS: $case: frame $(frame) in the free area $expected_area"
    else
        echo "FAIL: $case: frame $(frame) (x y width height) is not centred in the free area $expected_area" >&2
        failures=$((failures + 1))
    fi
    wmctrl -i -c "$window"
    local status=0
    ended() { ! kill -0 "$pid" 2>/dev/null; }
    if ! eventually ended; then
        echo "FAIL: $case: the program did not end when its window was closed" >&2
        failures=$((failures + 1))
        kill "$pid"
    fi
    wait "$pid" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "FAIL: $case: the program ended with status $status" >&2
        failures=$((failures + 1))
    fi
    if [ -n "$(find "$XDG_RUNTIME_DIR" -type s)" ]; then
        echo "FAIL: $case: the program left its socket: $(find "$XDG_RUNTIME_DIR" -type s)" >&2
        failures=$((failures + 1))
    fi
}

# _NET_WM_STRUT_PARTIAL: left right top bottom, then the start and end of each along its edge.
check_placement "no taskbar" "0,0,0,0,0,0,0,0,0,0,0,0" "0 0 1280 1024"
check_placement "taskbar at the bottom" "0,0,0,40,0,0,0,0,0,0,0,1279" "0 0 1280 984"
check_placement "taskbar at the top" "0,0,40,0,0,0,0,0,0,1279,0,0" "0 40 1280 984"
exit $((failures > 0))
