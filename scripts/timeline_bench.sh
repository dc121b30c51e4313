#!/usr/bin/env bash
# The run's time at the user's command, timed as whole processes (best of 3):
# a load of a late point of the whole show, headless and in the window; a
# rewind by one second late in a program on its own and late in the show, as
# the window makes it (the run starts again on the state a second back: a
# process, its window and the replay up to there); the whole show
# fast-forwarded in the window (Ctrl+F2 from its start). The window's rows
# need Xvfb and xdotool. Run after a build, from anywhere:
#   scripts/timeline_bench.sh
# Each row as bench.sh prints its goals: what, reached, limit, met or not.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BIN="$ROOT/build/bin"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$ROOT/build/data"

goal_line() {  # WHAT REACHED LIMIT [>=]: seconds, or a multiple with >=
    local op="${4:-<=}"
    local met
    met=$( [ "$(echo "$2 $op $3" | bc)" = 1 ] && echo met || echo "NOT MET")
    if [ "$op" = "<=" ]; then printf '%-64s %11.3fs   <= %10.3fs    %s\n' "$1" "$2" "$3" "$met"
    else printf '%-64s %11.1fx   >= %10.1fx    %s\n' "$1" "$2" "$3" "$met"; fi
}
now() { date +%s.%N; }
# best_of_three COMMAND...: the least wall seconds of three runs into $best.
best_of_three() {
    best=""
    local start wall
    for _ in 1 2 3; do
        start=$(now)
        "$@" >/dev/null 2>&1 || true
        wall=$(echo "$(now) - $start" | bc)
        if [ -z "$best" ] || [ "$(echo "$wall < $best" | bc)" = 1 ]; then best=$wall; fi
    done
}

# The whole show's key script (bench.sh's), and its log: about 117 s of machine time.
walk() {  # walk FROM KEY MS KEY MS ...: each key held MS, 20 ms apart
    local from=$1; shift
    while [ $# -gt 0 ]; do printf '%s:+%s %s:-%s ' "$from" "$1" $((from + $2)) "$1"; from=$((from + $2 + 20)); shift 2; done
}
show_keys="2000:space $(walk 2110 right 600 up 400)$(walk 4712 down 700 left 680 up 1180 right 580 kp8 60 kp6 1400 kp8 680 kp6 480 kp8 2000)$(walk 13000 kp5 600 kp4 600)14500:esc $(walk 15000 kp5 600 kp6 600)16500:esc 18500:b"
DEMO_HOST=headless DEMO_KEYS="$show_keys" DEMO_KEYLOG="$work/show.log" DEMO_TIMEOUT=200000 "$BIN/kavdemo" >/dev/null 2>&1
# state PROGRAM MS LOG: a saved state of PROGRAM's run of LOG at MS.
state() { printf 'kavdemos state 1\nprogram %s\nspeed 486\ntime %s000000\n' "$1" "$2"; cat "$3"; }
state kavdemo 110000 "$work/show.log" >"$work/show-110.state"
state kavdemo 109000 "$work/show.log" >"$work/show-109.state"
printf 'clock=767750400\n1000:+right\n1500:-right\n' >"$work/intro.log"
state intro 99000 "$work/intro.log" >"$work/intro-99.state"
state intro 29000 "$work/intro.log" >"$work/intro-29.state"

best_of_three env DEMO_HOST=headless DEMO_LOAD="$work/show-110.state" DEMO_TIMEOUT=110001 "$BIN/kavdemo"
goal_line "load of the show at 110 s, headless, whole process" "$best" 1

command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "(no Xvfb or xdotool: no window rows)"; exit 0; }
source "$ROOT/tests/scripts/lib/xvfb.sh"
start_xvfb

# in_window MS PROGRAM SETTING...: the wall seconds from its start in the
# window to its machine's MS (a snapshot taken there), into $reached.
in_window() {
    local ms="$1" program="$2"
    shift 2
    rm -f "$work/at.png"
    local start
    start=$(now)
    env DEMO_HOST=window DEMO_SCALE=1 DEMO_HINTS=0 SDL_VIDEODRIVER=x11 DEMO_SNAPSHOTS="$ms:$work/at.png" "$@" \
        "$BIN/$program" >/dev/null 2>&1 &
    local run=$!
    if [ -n "${FAST:-}" ]; then
        local window
        window="$(timeout 20 xdotool search --sync --name 'kavdemos' | head -1)"
        xdotool windowfocus --sync "$window" && xdotool key ctrl+F2
    fi
    wait_for 120 test -s "$work/at.png" || echo "(the window did not reach $ms ms)"
    reached=$(echo "$(now) - $start" | bc)
    kill "$run" 2>/dev/null || true
    wait "$run" 2>/dev/null || true
}
best_in_window() {
    best=""
    for _ in 1 2 3; do
        in_window "$@"
        if [ -z "$best" ] || [ "$(echo "$reached < $best" | bc)" = 1 ]; then best=$reached; fi
    done
}
best_in_window 110001 kavdemo DEMO_LOAD="$work/show-110.state"
goal_line "load of the show at 110 s, in the window" "$best" 1
best_in_window 1 intro
goal_line "(a window's start alone: intro to its first ms)" "$best" 0.2
best_in_window 29001 intro DEMO_LOAD="$work/intro-29.state"
goal_line "rewind by a second at 30 s of intro, in the window" "$best" 0.2
best_in_window 99001 intro DEMO_LOAD="$work/intro-99.state"
goal_line "rewind by a second at 100 s of intro, in the window" "$best" 0.2
best_in_window 109001 kavdemo DEMO_LOAD="$work/show-109.state"
goal_line "rewind by a second at 110 s of the show, in the window" "$best" 0.2
FAST=1 best_in_window 116000 kavdemo DEMO_KEYS="$show_keys"
goal_line "the whole show fast-forwarded in the window (116 s of machine time)" "$(echo "116 / $best" | bc -l)" 50 ">="
