#!/usr/bin/env bash
# The real window on an Xvfb display: the probe shows its picture scaled by a whole
# factor, reacts to a key, and ends with status 0 on Escape and on closing the window.
# Usage: window_test.sh WINDOW_PROBE SCREENSHOT_CHECK CLOSE_WINDOW
set -u
probe=$1 check=$2 close=$3

if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is not installed: skipped"
    exit 77
fi
for tool in xdotool xwd convert; do
    command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done

source "$(dirname "$0")/../support/xvfb_session.sh"

fail() {
    echo "FAIL: $*"
    for f in "$work"/*.out "$work"/*.err; do [ -s "$f" ] && { echo "--- $f"; cat "$f"; }; done
    exit 1
}

# Polls (up to about 30 s, for a loaded machine) until the command succeeds.
eventually() {
    for _ in $(seq 300); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

start_xvfb tovrak-window || fail "Xvfb did not start"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# In the sanitizer build the probe is checked for memory errors, not for leaks: the
# libraries that SDL loads and unloads at run time (X11 extensions, GL, D-Bus) keep small
# buffers that the leak checker cannot even name once they are unloaded. The engine's own
# code is leak-checked by the unit tests.
if ldd "$probe" 2>/dev/null | grep -q libasan; then
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fi

# Without a display the program says so and ends with a non-zero status.
expect_no_display() {  # WHAT, then the environment changes for the probe
    local what=$1
    shift
    env "$@" "$probe" >"$work/nodisplay.out" 2>"$work/nodisplay.err"
    local status=$?
    [ "$status" -ne 0 ] || fail "$what: status 0"
    grep -q "no display can be opened" "$work/nodisplay.err" ||
        fail "$what: nothing said on standard error"
    echo "ok: $what: status $status, \"$(grep "no display" "$work/nodisplay.err")\""
}
expect_no_display "a display that is not there" -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 DISPLAY=:9999
if [ ! -e /dev/dri ]; then
    expect_no_display "no display at all" -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER
fi

start_probe() {
    "$probe" >"$work/probe$1.out" 2>"$work/probe$1.err" &
    app_pid=$!
    win=""
    find_window() { win=$(xdotool search --name '^Tovrak$' 2>/dev/null | head -n1); [ -n "$win" ]; }
    eventually find_window || {
        kill -0 "$app_pid" 2>/dev/null || { wait "$app_pid"; echo "the probe ended: status $?"; }
        fail "no window titled Tovrak"
    }
    xdotool windowfocus --sync "$win" || fail "cannot focus the window"
}

# Waits (up to about 30 s, for a loaded machine) for the probe to end and checks its status.
expect_exit_0() {
    for _ in $(seq 300); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app_pid" 2>/dev/null && fail "$1 did not end the program"
    wait "$app_pid"
    local status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "$1 ended the program with status $status"
    grep -qx shutdown "$work/probe$2.out" || fail "$1: no \"shutdown\" line"
    echo "ok: $1 ends the program with status 0"
}

shot_shows() {  # CHANGED(0|1) WIDTH HEIGHT
    xwd -silent -id "$win" 2>/dev/null | convert xwd:- ppm:"$work/shot.ppm" 2>/dev/null &&
        "$check" "$work/shot.ppm" "$1" "$2" "$3" >"$work/check.log" 2>&1
}

expect_shot() {  # CHANGED WIDTH HEIGHT WHAT
    eventually shot_shows "$1" "$2" "$3" || { cat "$work/check.log"; fail "$4"; }
    echo "ok: $4: $(tail -n1 "$work/check.log")"
}

start_probe 1
expect_shot 0 960 720 "the first window is 960 x 720 and shows the frame at 3x"

xdotool keydown Right
expect_shot 1 960 720 "the right arrow changes the picture"
xdotool keyup Right

# The largest whole factor that fits, with black borders.
xdotool windowsize "$win" 1000 800
expect_shot 1 1000 800 "a 1000 x 800 window"
xdotool windowsize "$win" 700 500
expect_shot 1 700 500 "a 700 x 500 window"

xdotool keydown Escape
expect_exit_0 "Escape" 1
xdotool keyup Escape

start_probe 2
expect_shot 0 960 720 "the second window shows the frame"
"$close" "$win" || fail "cannot ask the window to close"
expect_exit_0 "closing the window" 2
