#!/usr/bin/env bash
# The window host's keys on a virtual X display: Pause stops the machine's
# clock (while a window beside it runs on by a second of its time, the
# paused one's clock does not move), any key goes on, and under a key map
# the host's a reaches pcxshow as the PC's b (status 98).
set -euo pipefail
BUILD="$1"
source "$(dirname "$0")/lib/xvfb.sh"
start_xvfb

scratch="$(mktemp -d)"
mkdir "$scratch/paused" "$scratch/beside"
trap 'kill $XVFB 2>/dev/null || true; rm -rf "$scratch"' EXIT
cd "$BUILD/data"
DEMO_HOST=window DEMO_SCALE=1 SDL_VIDEODRIVER=x11 DEMO_KEYMAP="a=b" DEMO_SNAPSHOTS="$(machine_ticks "$scratch/paused")" \
    "$BUILD/bin/pcxshow" 2>"$scratch/stderr" &
SHOW=$!
fail() { echo "FAIL: $*"; cat "$scratch/stderr"; kill $SHOW 2>/dev/null || true; exit 1; }
WINDOW="$(timeout 20 xdotool search --sync --name 'kavdemos: pcxshow' | head -1)"
xdotool key --window "$WINDOW" Pause
wait_for 20 grep -q "paused" "$scratch/stderr" || fail "the window did not say it was paused"
paused_at="$(machine_ms "$scratch/paused")"
DEMO_HOST=window DEMO_SCALE=1 SDL_VIDEODRIVER=x11 DEMO_SNAPSHOTS="$(machine_ticks "$scratch/beside")" \
    "$BUILD/bin/pcxshow" 2>/dev/null &
BESIDE=$!
machine_runs "$scratch/beside" 1000 || fail "the window beside the paused one did not run"
kill "$BESIDE"
wait "$BESIDE" || true
[ "$(machine_ms "$scratch/paused")" = "$paused_at" ] || fail "the machine's clock went on while paused"
xdotool key --window "$WINDOW" space
machine_runs "$scratch/paused" 500 || fail "the machine did not go on after the pause"
xdotool keydown --window "$WINDOW" a
wait_for 20 gone "$SHOW" || fail "pcxshow did not end after the key"
status=0
wait "$SHOW" || status=$?
[ "$status" -eq 98 ] || fail "pcxshow ended with $status, expected 98: the host's a mapped to the PC's b"
echo "window keys: Pause held the machine's clock at $paused_at ms while another window ran a second on, space went on, a=b made the host's a the PC's b"
