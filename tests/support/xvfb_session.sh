# Sourced by the scripts that drive a real window on a display of their own (the window
# test, bench/measure_window.sh): a work folder, an Xvfb display, and an end that stops
# the program being driven (its process in app_pid) while its display is still there,
# then the display, then removes the work folder.
# After start_xvfb: $work, $xvfb_pid and DISPLAY are set. Usage: start_xvfb NAME || ...

work="" xvfb_pid="" app_pid=""

end_session() {
    if [ -n "$app_pid" ]; then
        kill "$app_pid" 2>/dev/null
        for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$app_pid" 2>/dev/null
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    [ -n "$work" ] && rm -rf "$work"
}

start_xvfb() {  # NAME: the work folder's name
    work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
    trap end_session EXIT
    # Xvfb picks a free display itself and writes its number once it is ready; -noreset
    # keeps it from resetting (and refusing connections meanwhile) as each program leaves.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
        2>"$work/xvfb.err" &
    xvfb_pid=$!
    # Up to about 30 s, for a loaded machine.
    for _ in $(seq 300); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || return 1
    export DISPLAY=":$(head -n1 "$work/display")"
    unset TOVRAK_SCRIPT TOVRAK_FRAMES TOVRAK_SNAP_DIR
}
