#!/usr/bin/env bash
# What the game costs a machine while its window is open: on an Xvfb display (no GPU),
# the game is driven by real key events (xdotool, each key held 150 ms as a person
# taps) through the splash, the title, level 1 with no key held, the controls screen
# and the results screen of level 1, and the CPU share of one core is read from
# /proc/<pid>/stat over SECONDS seconds on each screen (with the kernel's scheduler
# time beside it, which is exact to the nanosecond, and the X server's own share).
# A measurement, not a test: nothing here asserts a time.
#
# Usage: measure_window.sh [GAME ...]   (default: build/tovrak beside this script's tree)
# Several games (say an older build and this one) are measured one after the other on
# the same display in the same run, and their figures printed side by side.
# Environment: SECONDS_PER_SCREEN (6); PERF_DIR: when set, `perf record` of the game on
# each screen goes to PERF_DIR/<game number>-<screen>.data; SHOT_DIR: when set, a
# screenshot of each screen goes to SHOT_DIR/<game number>-<screen>.png (xwd, convert),
# to see that the keys reached the screen measured.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
[ $# -gt 0 ] || set -- "$root/build/tovrak"
seconds=${SECONDS_PER_SCREEN:-6}
perf_dir=${PERF_DIR:-}
shot_dir=${SHOT_DIR:-}
screens=(splash title level controls results)

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "measure_window: $tool is not installed" >&2; exit 1; }
done
for game in "$@"; do
    [ -x "$game" ] || { echo "measure_window: no game at $game" >&2; exit 1; }
done
solution=$(awk '$1 == 1 { print $2 }' "$root/tools/levels/solutions.txt")
[ -n "$solution" ] || { echo "measure_window: no solution for level 1" >&2; exit 1; }

source "$root/tests/support/xvfb_session.sh"
die() {
    echo "measure_window: $*" >&2
    exit 1
}

start_xvfb tovrak-measure || die "Xvfb did not start"

# Process time in clock ticks (user + system, every thread) and scheduler nanoseconds.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
nanos() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
now_ns() { date +%s%N; }
hz=$(getconf CLK_TCK)

tap() {  # KEY: held 150 ms, then a pause as between a person's taps
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
    sleep 0.25
}

# Prints "stat% sched% xserver%" for the game over the next $seconds seconds.
measure() {  # GAME_NUMBER SCREEN
    local perf_pid=""
    if [ -n "$perf_dir" ]; then
        perf record -q -g -o "$perf_dir/$1-$2.data" -p "$app_pid" -- sleep "$seconds" \
            >/dev/null 2>&1 &
        perf_pid=$!
    fi
    local t0 n0 x0 w0 t1 n1 x1 w1
    t0=$(ticks "$app_pid") n0=$(nanos "$app_pid") x0=$(nanos "$xvfb_pid") w0=$(now_ns)
    sleep "$seconds"
    t1=$(ticks "$app_pid") n1=$(nanos "$app_pid") x1=$(nanos "$xvfb_pid") w1=$(now_ns)
    [ -n "$perf_pid" ] && wait "$perf_pid"
    awk -v t="$((t1 - t0))" -v n="$((n1 - n0))" -v x="$((x1 - x0))" -v w="$((w1 - w0))" \
        -v hz="$hz" 'BEGIN { printf "%.2f %.3f %.3f\n", 100 * t / hz / (w / 1e9),
                             100 * n / w, 100 * x / w }'
}

run_game() {  # GAME_NUMBER GAME
    local folder="$work/game$1"
    mkdir -p "$folder"
    cp "$2" "$folder/tovrak"
    cp "$root/tovrak.dat" "$folder/"
    cp -r "$root/grafica" "$folder/"
    (cd "$folder" && exec ./tovrak >out.txt 2>err.txt) &
    app_pid=$!
    local win=""
    for _ in $(seq 300); do
        win=$(xdotool search --name '^Tovrak$' 2>/dev/null | head -n1)
        [ -n "$win" ] && break
        kill -0 "$app_pid" 2>/dev/null || die "game $1 ended at start: $(cat "$folder/err.txt")"
        sleep 0.1
    done
    [ -n "$win" ] || die "game $1 shows no window titled Tovrak"
    xdotool windowfocus --sync "$win" || die "cannot focus the window of game $1"
    sleep 1
    : >"$work/figures$1"
    for screen in "${screens[@]}"; do
        case $screen in
            title | level) tap b ;;
            controls) tap a ;;
            results)
                tap b  # closes the controls screen
                local k move
                for ((k = 0; k < ${#solution}; ++k)); do
                    case ${solution:k:1} in
                        l | L) move=Left ;; r | R) move=Right ;; u | U) move=Up ;; *) move=Down ;;
                    esac
                    tap "$move"
                done
                ;;
        esac
        sleep 1  # the screen settles
        kill -0 "$app_pid" 2>/dev/null || die "game $1 ended before the $screen screen"
        echo "$screen $(measure "$1" "$screen")" >>"$work/figures$1"
        [ -n "$shot_dir" ] && xwd -silent -id "$win" | convert xwd:- "$shot_dir/$1-$screen.png"
    done
    tap b  # level 2
    xdotool keydown Escape
    for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    xdotool keyup Escape
    kill -0 "$app_pid" 2>/dev/null && die "Escape did not end game $1"
    wait "$app_pid" || die "game $1 ended with status $?"
    app_pid=""
}

number=0
for game in "$@"; do
    number=$((number + 1))
    run_game "$number" "$game"
done

echo "CPU share of one core, ${seconds} s a screen, Xvfb 1280x1024x24 (stat: /proc/<pid>/stat"
echo "ticks of 1/$hz s; sched: scheduler time of every thread; X: the X server's sched share)"
printf "%-9s" "screen"
for ((k = 1; k <= number; ++k)); do printf " | %-28s" "game $k: stat% sched% X%"; done
echo
for screen in "${screens[@]}"; do
    printf "%-9s" "$screen"
    for ((k = 1; k <= number; ++k)); do
        printf " | %-28s" "$(awk -v s="$screen" '$1 == s { print $2, $3, $4 }' "$work/figures$k")"
    done
    echo
done
number=0
for game in "$@"; do
    number=$((number + 1))
    echo "game $number: $game"
done
