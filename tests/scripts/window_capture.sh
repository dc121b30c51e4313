#!/usr/bin/env bash
# The window's captures and picture settings on a virtual X display: with
# square pixels the window opens at 320x200 multiples; Ctrl+F7 starts a
# recording into DEMO_RECORDINGS and Ctrl+F7 again saves it, the F7 never
# reaching the PC (pcxshow would end at any key); the file is an animated
# WebP of 320x200 frames.
set -euo pipefail
BUILD="$1"
source "$(dirname "$0")/lib/xvfb.sh"
source "$(dirname "$0")/lib/recording.sh"
start_xvfb identify

scratch="$(mktemp -d)"
mkdir "$scratch/ticks"
trap 'kill $XVFB 2>/dev/null || true; rm -rf "$scratch"' EXIT
cd "$BUILD/data"
DEMO_HOST=window DEMO_SCALE=2 DEMO_ASPECT=square DEMO_FILTER=sharp SDL_VIDEODRIVER=x11 \
    DEMO_RECORDINGS="$scratch" DEMO_SNAPSHOTS="$(machine_ticks "$scratch/ticks")" \
    "$BUILD/bin/pcxshow" 2>"$scratch/stderr" &
SHOW=$!
fail() { echo "FAIL: $*"; cat "$scratch/stderr"; kill $SHOW 2>/dev/null || true; exit 1; }
WINDOW="$(timeout 20 xdotool search --sync --name 'kavdemos: pcxshow' | head -1)"
geometry="$(xdotool getwindowgeometry "$WINDOW" | sed -n 's/.*Geometry: //p')"
[ "$geometry" = "640x400" ] || fail "square pixels at scale 2 opened a window of $geometry, not 640x400"

film="$scratch/pcxshow-0001.webp"
xdotool key --window "$WINDOW" ctrl+F7
wait_for 20 grep -q "recording to $film" "$scratch/stderr" || fail "Ctrl+F7 did not say where it records"
machine_runs "$scratch/ticks" 2000 || fail "the machine's clock stood still"
xdotool key --window "$WINDOW" ctrl+F7
wait_for 20 grep -q "recording saved: $film" "$scratch/stderr" || fail "the second Ctrl+F7 did not save the recording"
kill -0 "$SHOW" 2>/dev/null || fail "pcxshow ended: the F7 of Ctrl+F7 reached the PC"
count="$(recorded_frames "$film" 320x200)" || fail "the recording is not of pcxshow: $count"
# Two seconds of machine time, with pcxshow turning colours every frame: many
# frames, however far a loaded machine (or a sanitizer build) falls behind
# real time (the window's clock then skips ahead, and frames with it). The
# exact frame times are the headless recording tests' to check.
[ "$count" -ge 10 ] || fail "the recording holds $count frames for two seconds of pcxshow's time"
# Only the press: the window may be gone before a release could be sent.
xdotool keydown --window "$WINDOW" a
wait_for 20 gone "$SHOW" || fail "pcxshow did not end after the key"
echo "window capture: a 640x400 window with square pixels; Ctrl+F7 recorded $count frames into $film"
