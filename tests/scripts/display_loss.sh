#!/usr/bin/env bash
# The display going away under a window: each program, and the show with
# one of its programs running, ends within 10 s with a message and status 69,
# leaving no process behind, rather than spinning on the dead connection.
set -euo pipefail
BUILD="$1"
source "$(dirname "$0")/lib/xvfb.sh"
OUT="$(mktemp -d)"
# running PID: the process is there and not a zombie.
running() { local state; state="$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" && [ -n "$state" ] && [ "$state" != Z ]; }
fail() { echo "FAIL: $*"; cat "$OUT/err"; pkill -KILL -P "$RUN" 2>/dev/null || true; kill -KILL "$RUN" 2>/dev/null || true; exit 1; }
cd "$BUILD/data"
for program in pcxshow tilespin tileroll intro fieldwalk brawl kavdemo; do
    start_xvfb
    trap 'kill $XVFB 2>/dev/null || true; rm -rf "$OUT"' EXIT
    DEMO_HOST=window SDL_VIDEODRIVER=x11 "$BUILD/bin/$program" >"$OUT/err" 2>&1 &
    RUN=$!
    timeout 20 xdotool search --sync --name "kavdemos: " >/dev/null || fail "$program: no window"
    sleep 0.5
    children="$(pgrep -P "$RUN" || true)"
    kill "$XVFB"
    wait "$XVFB" 2>/dev/null || true
    timeout 10 tail --pid="$RUN" -f /dev/null || fail "$program still runs 10 s after its display went away"
    status=0
    wait "$RUN" || status=$?
    [ "$status" = 69 ] || fail "$program ended with status $status, not 69"
    grep -q "the display went away" "$OUT/err" || fail "$program did not say the display went away"
    for child in $children; do
        for _ in $(seq 20); do running "$child" || break; sleep 0.1; done
        ! running "$child" || fail "$program's child $child outlived it"
    done
done
echo "display loss: each program and the show ended with status 69 and a message when the X server went away"
