#!/usr/bin/env bash
# The window host's keys on a virtual X display: Pause stops the machine's
# clock (a snapshot due at 5 s of machine time is not taken while the window
# stays paused for longer than that), any key goes on, and under a key map
# the host's a reaches pcxshow as the PC's b (status 98).
set -euo pipefail
BUILD="$1"
source "$(dirname "$0")/lib/xvfb.sh"
start_xvfb

scratch="$(mktemp -d)"
trap 'kill $XVFB 2>/dev/null || true; rm -rf "$scratch"' EXIT
shot="$scratch/at5000.png"
cd "$BUILD/data"
DEMO_HOST=window DEMO_SCALE=1 SDL_VIDEODRIVER=x11 DEMO_KEYMAP="a=b" DEMO_SNAPSHOTS="5000:$shot" \
    "$BUILD/bin/pcxshow" 2>"$scratch/stderr" &
SHOW=$!
fail() { echo "FAIL: $*"; cat "$scratch/stderr"; kill $SHOW 2>/dev/null || true; exit 1; }
WINDOW="$(timeout 20 xdotool search --sync --name 'kavdemos: pcxshow' | head -1)"
xdotool key --window "$WINDOW" Pause
sleep 6
[ ! -e "$shot" ] || fail "the snapshot at 5000 ms of machine time was taken while paused"
grep -q "paused" "$scratch/stderr" || fail "the window did not say it was paused"
xdotool key --window "$WINDOW" space
for _ in $(seq 150); do [ -s "$shot" ] && break; sleep 0.1; done
[ -s "$shot" ] || fail "the machine did not go on after the pause"
xdotool keydown --window "$WINDOW" a
timeout 20 tail --pid="$SHOW" -f /dev/null || fail "pcxshow did not end after the key"
status=0
wait "$SHOW" || status=$?
[ "$status" -eq 98 ] || fail "pcxshow ended with $status, expected 98: the host's a mapped to the PC's b"
echo "window keys: Pause held the machine's clock, space went on, a=b made the host's a the PC's b"
