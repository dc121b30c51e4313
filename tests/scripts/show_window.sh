#!/usr/bin/env bash
# kavdemo in a window on a virtual X display: one window for the whole show,
# titled with the program that runs, showing that program's frames (which
# Ctrl+F7 records) and sending it the keys; at the end of the batch file the
# window waits on the prompt for a key; DEMO_TIMEOUT, kept by the runner's
# window in real time, ends the program that runs and the show.
set -euo pipefail
BUILD="$1"
source "$(dirname "$0")/lib/xvfb.sh"
source "$(dirname "$0")/lib/recording.sh"
start_xvfb import convert identify

scratch="$(mktemp -d)"
mkdir "$scratch/ticks"
trap 'kill $XVFB 2>/dev/null || true; rm -rf "$scratch"' EXIT
printf '@echo off\r\npcxshow\r\necho between\r\npcxshow\r\n' >"$scratch/SHOW.BAT"
DEMO_HOST=window DEMO_SCALE=1 SDL_VIDEODRIVER=x11 DEMO_RECORDINGS="$scratch" DEMO_SCREENSHOTS="$scratch" \
    DEMO_SNAPSHOTS="$(machine_ticks "$scratch/ticks")" "$BUILD/bin/kavdemo" "$scratch/SHOW.BAT" >"$scratch/out" 2>&1 &
SHOW=$!
fail() { echo "FAIL: $*"; cat "$scratch/out"; kill $SHOW 2>/dev/null || true; exit 1; }
WINDOW="$(timeout 20 xdotool search --sync --name 'kavdemos: pcxshow' | head -1)"
# Ctrl+F7 records what the window shows: the frames of the program that runs.
film="$scratch/pcxshow-0001.webp"
xdotool key --window "$WINDOW" ctrl+F7
wait_for 20 grep -q "recording to $film" "$scratch/out" || fail "Ctrl+F7 did not start a recording"
machine_runs "$scratch/ticks" 2000 || fail "the show's clock stood still"
import -window root "$scratch/screen.png"
xdotool key --window "$WINDOW" ctrl+F7
wait_for 20 grep -q "recording saved: $film" "$scratch/out" || fail "Ctrl+F7 twice in the show's window saved no $film"
count="$(recorded_frames "$film" 320x200)" || fail "the recording is not of pcxshow: $count"
# Many frames, however far a loaded or sanitizer build falls behind real
# time (the window's clock then skips ahead, and frames with it).
[ "$count" -ge 10 ] || fail "the recording holds $count frames of pcxshow for two seconds of its time"
colours="$(convert "$scratch/screen.png" -colors 64 -unique-colors -format '%w' info:)"
[ "$colours" -ge 8 ] || fail "the window shows $colours colours, not pcxshow's picture"
windows="$(xdotool search --name '^kavdemos' | wc -l)"
[ "$windows" -eq 1 ] || fail "$windows windows, not one for the show"
# A key held would repeat into the next program's type-ahead: pressed and let go.
first="$(pgrep -P "$SHOW")"
xdotool key --window "$WINDOW" a
wait_for 20 grep -q between "$scratch/out" || fail "the first pcxshow did not end on the window's key"
second_runs() { local child; child="$(pgrep -P "$SHOW")" && [ "$child" != "$first" ]; }
wait_for 20 second_runs || fail "the second pcxshow did not start"
[[ "$(xdotool getwindowname "$WINDOW")" == "kavdemos: pcxshow ("* ]] || fail "the second pcxshow is not in the same window"
xdotool key --window "$WINDOW" b
# The file ends in pcxshow's graphics mode: the runner's prompt is drawn over
# the picture, as DOS's was, and the window stays on it.
runners() { [[ "$(xdotool getwindowname "$WINDOW")" == "kavdemos: kavdemo (ended"* ]]; }
wait_for 20 runners || fail "the window is not the runner's, ended, after the batch file"
keys_handled "$WINDOW" "$scratch/out" || fail "F12 on the prompt saved no screenshot"
kill -0 $SHOW 2>/dev/null || fail "the show did not wait on its prompt"
# Only the press: the window may be gone before a release could be sent.
xdotool keydown --window "$WINDOW" space
wait_for 20 gone "$SHOW" || fail "the prompt did not end on a key"
status=0
wait "$SHOW" || status=$?
[ "$status" -eq 0 ] || fail "the show ended with $status, expected 0"

status=0
DEMO_HOST=window DEMO_SCALE=1 SDL_VIDEODRIVER=x11 DEMO_TIMEOUT=1500 \
    timeout 20 "$BUILD/bin/kavdemo" "$scratch/SHOW.BAT" >"$scratch/out" 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "DEMO_TIMEOUT: the show ended with $status, expected 124"
! grep -q between "$scratch/out" || fail "DEMO_TIMEOUT: the show went on"
echo "show window: one window for two programs and the prompt, their frames and keys; Ctrl+F7 recorded $count frames of pcxshow in two seconds of its time; DEMO_TIMEOUT ends the show (124)"
