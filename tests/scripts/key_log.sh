#!/usr/bin/env bash
# Key logs replay their runs exactly. Headless: a run's log (DEMO_KEYLOG)
# replayed (DEMO_KEYS=@log) records the same frames at the same machine
# times and logs itself again, line for line. In the window, on a virtual X
# display with real X key events: tilespin turned and ended with Esc, and
# intro walked on the wall clock, its host stalled, until its real-time
# DEMO_TIMEOUT (or its end); each
# window recording equals the recording of its log replayed headless.
set -euo pipefail
BUILD="$1"
source "$(dirname "$0")/lib/xvfb.sh"
start_xvfb
kept_scratch
cd "$BUILD/data"

# replay NAME PROGRAM: the log NAME.log replayed headless into NAME-replay.webp.
replay() {
    DEMO_HOST=headless DEMO_KEYS="@$scratch/$1.log" DEMO_KEYLOG="$scratch/$1-replay.log" \
        DEMO_RECORD="$scratch/$1-replay.webp" "$BUILD/bin/$2" >/dev/null 2>"$scratch/$1-replay.err" || true
    cmp -s "$scratch/$1.webp" "$scratch/$1-replay.webp" ||
        fail "$1: the replay of the key log recorded other frames or times than the run"
}

# Headless: a scripted run of fieldwalk and its log's replay.
DEMO_HOST=headless DEMO_KEYS="500:+right 1800.25:-right 2000:+down 2600:-down" DEMO_TIMEOUT=4000 \
    DEMO_KEYLOG="$scratch/walk.log" DEMO_RECORD="$scratch/walk.webp" "$BUILD/bin/fieldwalk" \
    >/dev/null 2>"$scratch/walk.err" || true
grep -q '^1800.25:-right$' "$scratch/walk.log" || fail "the log lacks the release at 1800.25 ms: $(cat "$scratch/walk.log")"
grep -q '^4000:stop$' "$scratch/walk.log" || fail "the log lacks the time-out's stop"
replay walk fieldwalk
cmp -s "$scratch/walk.log" "$scratch/walk-replay.log" || fail "the replay logged other input than the run"

# The window: tilespin turned by the keypad and ended by Esc.
DEMO_HOST=window DEMO_SCALE=1 SDL_VIDEODRIVER=x11 DEMO_KEYLOG="$scratch/spin.log" DEMO_RECORD="$scratch/spin.webp" \
    "$BUILD/bin/tilespin" 2>"$scratch/spin.err" &
RUN=$!
WINDOW="$(timeout 20 xdotool search --sync --name 'kavdemos: tilespin' | head -1)"
sleep 0.7
xdotool keydown --window "$WINDOW" KP_4; sleep 0.6; xdotool keyup --window "$WINDOW" KP_4
sleep 0.3
xdotool keydown --window "$WINDOW" KP_6 KP_5; sleep 0.9; xdotool keyup --window "$WINDOW" KP_6 KP_5
sleep 0.4
xdotool key --window "$WINDOW" Escape
sleep 1
xdotool key --window "$WINDOW" space 2>/dev/null || true  # a window held on its last words closes
timeout 20 tail --pid="$RUN" -f /dev/null || fail "tilespin did not end on Esc"
wait "$RUN" || true
grep -q ':+kp4$' "$scratch/spin.log" || fail "the window's keypad 4 is not in the log: $(cat "$scratch/spin.log")"
replay spin tilespin

# The window: intro on the wall clock, walked, until DEMO_TIMEOUT in real time.
DEMO_HOST=window DEMO_SCALE=1 SDL_VIDEODRIVER=x11 DEMO_TIMEOUT=5000 DEMO_KEYLOG="$scratch/intro.log" \
    DEMO_RECORD="$scratch/intro.webp" "$BUILD/bin/intro" 2>"$scratch/intro.err" &
RUN=$!
WINDOW="$(timeout 20 xdotool search --sync --name 'kavdemos: intro' | head -1)"
sleep 1.5
xdotool keydown --window "$WINDOW" Right; sleep 0.8; xdotool keyup --window "$WINDOW" Right
xdotool keydown --window "$WINDOW" Up; sleep 0.5; xdotool keyup --window "$WINDOW" Up
# A host that falls behind (here stopped for 0.4 s) skips the machine's clock ahead.
kill -STOP "$RUN"; sleep 0.4; kill -CONT "$RUN"
timeout 20 tail --pid="$RUN" -f /dev/null || fail "intro did not end at its time-out"
wait "$RUN" || true
grep -q '^clock=' "$scratch/intro.log" || fail "the log lacks the wall clock the window booted with"
grep -q ':skip=' "$scratch/intro.log" || fail "the log lacks the skip of a host that fell behind"
# (the walk may end the intro first, on wanderers the clock seeds)
if grep -q 'DEMO_TIMEOUT' "$scratch/intro.err"; then
    grep -q ':stop$' "$scratch/intro.log" || fail "the log lacks the window's stop"
fi
replay intro intro
echo "key logs: headless and window runs (tilespin, intro) replayed headless to the same frames at the same times"
