#!/usr/bin/env bash
# An interrupt signal ends a headless program through the platform's own
# shutdown: status 130, and the final snapshot still written.
set -euo pipefail
BUILD="$1"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
cd "$BUILD/data"
DEMO_HOST=headless DEMO_SNAPSHOT="$OUT/last.png" "$BUILD/bin/pcxshow" 2>"$OUT/err" &
SHOW=$!
sleep 0.5
kill -INT "$SHOW"
status=0
wait "$SHOW" || status=$?
[ "$status" -eq 130 ] || { echo "FAIL: status $status, expected 130"; exit 1; }
[ -s "$OUT/last.png" ] || { echo "FAIL: no final snapshot"; exit 1; }
grep -q "interrupted" "$OUT/err" || { echo "FAIL: no message"; cat "$OUT/err"; exit 1; }
echo "interrupt signal: status 130, final snapshot written"
