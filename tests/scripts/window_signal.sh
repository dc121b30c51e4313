#!/usr/bin/env bash
# An interrupt or termination signal ends a program in the window host as it
# does headless: status 130 or 143, and the final snapshot still written.
set -euo pipefail
BUILD="$1"
source "$(dirname "$0")/lib/xvfb.sh"
start_xvfb
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"; kill $XVFB 2>/dev/null || true' EXIT

cd "$BUILD/data"
for signal in INT TERM; do
    DEMO_HOST=window SDL_VIDEODRIVER=x11 DEMO_SNAPSHOT="$OUT/$signal.png" DEMO_SNAPSHOTS="100:$OUT/running.png" \
        "$BUILD/bin/pcxshow" 2>"$OUT/err" &
    SHOW=$!
    wait_for 20 test -e "$OUT/running.png" || { echo "FAIL: pcxshow did not run"; cat "$OUT/err"; exit 1; }
    rm "$OUT/running.png"
    kill "-$signal" "$SHOW"
    status=0
    wait "$SHOW" || status=$?
    expected=$([ "$signal" = TERM ] && echo 143 || echo 130)
    [ "$status" -eq "$expected" ] || { echo "FAIL: SIG$signal: status $status, expected $expected"; cat "$OUT/err"; exit 1; }
    [ -s "$OUT/$signal.png" ] || { echo "FAIL: SIG$signal: no final snapshot"; exit 1; }
done
echo "window host: SIGINT and SIGTERM end the program with status 130 or 143 and its final snapshot"
