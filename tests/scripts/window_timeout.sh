#!/usr/bin/env bash
# DEMO_TIMEOUT holds in the window host too, in real time: a program that
# would wait for a key for ever ends after about that long, with its message,
# status 124 and the final snapshot.
set -euo pipefail
BUILD="$1"
source "$(dirname "$0")/lib/xvfb.sh"
start_xvfb
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"; kill $XVFB 2>/dev/null || true' EXIT

cd "$BUILD/data"
start=$(date +%s%N)
status=0
DEMO_HOST=window SDL_VIDEODRIVER=x11 DEMO_TIMEOUT=1500 DEMO_SNAPSHOT="$OUT/last.png" \
    timeout 30 "$BUILD/bin/pcxshow" 2>"$OUT/err" || status=$?
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$status" -eq 124 ] || { echo "FAIL: status $status, expected 124"; cat "$OUT/err"; exit 1; }
grep -q "DEMO_TIMEOUT: stopped after 1500 ms of real time" "$OUT/err" || { echo "FAIL: no message"; cat "$OUT/err"; exit 1; }
[ -s "$OUT/last.png" ] || { echo "FAIL: no final snapshot"; exit 1; }
[ "$elapsed_ms" -ge 1500 ] && [ "$elapsed_ms" -lt 15000 ] || { echo "FAIL: ended after $elapsed_ms ms"; exit 1; }
echo "window host: DEMO_TIMEOUT=1500 ended pcxshow after $elapsed_ms ms of real time, status 124"
