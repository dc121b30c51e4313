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

source "$ROOT/scripts/lib/bench_rows.sh"
now() { date +%s.%N; }

# The whole show's log (bench.sh's key script): about 117 s of machine time.
DEMO_HOST=headless DEMO_KEYS="$show_keys" DEMO_KEYLOG="$work/show.log" DEMO_TIMEOUT=200000 "$BIN/kavdemo" >/dev/null 2>&1
# state PROGRAM MS LOG: a saved state of PROGRAM's run of LOG at MS.
state() { printf 'kavdemos state 1\nprogram %s\nspeed 486\ntime %s000000\n' "$1" "$2"; cat "$3"; }
state kavdemo 110000 "$work/show.log" >"$work/show-110.state"
state kavdemo 109000 "$work/show.log" >"$work/show-109.state"
printf 'clock=767750400\n1000:+right\n1500:-right\n' >"$work/intro.log"
state intro 99000 "$work/intro.log" >"$work/intro-99.state"
state intro 29000 "$work/intro.log" >"$work/intro-29.state"

best_of_three DEMO_HOST=headless DEMO_LOAD="$work/show-110.state" DEMO_TIMEOUT=110001 "$BIN/kavdemo"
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
# A rewind from a run started again on a state: it goes on from the
# checkpoint its replay made last (2 s of machine time apart, at most). The
# wall seconds from Ctrl+F1 to the window of the checkpoint's process, into $reached.
from_checkpoint() {
    rm -f "$work"/at*.png
    KAVDEMO_RESTARTED=1 DEMO_HOST=window DEMO_SCALE=1 DEMO_HINTS=0 SDL_VIDEODRIVER=x11 DEMO_LOAD="$work/intro-99.state" \
        DEMO_SNAPSHOTS="99500:$work/at.png" "$BIN/intro" >/dev/null 2>&1 &
    local run=$! window start
    wait_for 60 test -s "$work/at.png" || echo "(the restarted run did not reach 99.5 s)"
    window="$(timeout 20 xdotool search --sync --name 'kavdemos: intro' | head -1)"
    xdotool windowfocus --sync "$window"
    start=$(now)
    xdotool key ctrl+F1
    wait_for 30 window_of_another "$run" || echo "(the rewind went on from no checkpoint)"
    reached=$(echo "$(now) - $start" | bc)
    kill "$run" 2>/dev/null || true
    wait "$run" 2>/dev/null || true
}
window_of_another() {
    local id
    for id in $(xdotool search --name 'kavdemos: intro' 2>/dev/null); do
        [ "$(xdotool getwindowpid "$id" 2>/dev/null)" != "$1" ] && return 0
    done
    return 1
}
best=""
for _ in 1 2 3; do
    from_checkpoint
    if [ -z "$best" ] || [ "$(echo "$reached < $best" | bc)" = 1 ]; then best=$reached; fi
done
goal_line "rewind by a second at 100 s of intro, from a checkpoint" "$best" 0.2

FAST=1 best_in_window 116000 kavdemo DEMO_KEYS="$show_keys"
goal_line "the whole show fast-forwarded in the window (116 s of machine time)" "$(echo "116 / $best" | bc -l)" 50 ">="
