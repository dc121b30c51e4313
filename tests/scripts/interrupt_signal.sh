#!/usr/bin/env bash
# An interrupt or termination signal ends a headless program through the
# platform's own shutdown: status 130 (SIGINT) or 143 (SIGTERM), as a shell
# reckons them, and the final snapshot still written.
# pcxshow waits on the console; tileroll turning with a held key only
# computes, with no port access or BIOS call in its frame loop.
set -euo pipefail
BUILD="$1"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
cd "$BUILD/data"
stop() {  # stop SIGNAL PROGRAM [KEYS]
    local signal="$1" program="$2" keys="${3:-}"
    DEMO_HOST=headless DEMO_KEYS="$keys" DEMO_SNAPSHOT="$OUT/last.png" "$BUILD/bin/$program" 2>"$OUT/err" &
    local run=$!
    sleep 0.5
    kill "-$signal" "$run"
    local status=0
    timeout 10 tail --pid="$run" -f /dev/null || { echo "FAIL: $program ran on after SIG$signal"; kill -9 "$run"; exit 1; }
    wait "$run" || status=$?
    expected=$([ "$signal" = TERM ] && echo 143 || echo 130)
    [ "$status" -eq "$expected" ] || { echo "FAIL: $program, SIG$signal: status $status, expected $expected"; exit 1; }
    [ -s "$OUT/last.png" ] || { echo "FAIL: $program, SIG$signal: no final snapshot"; exit 1; }
    grep -Eq "interrupted|terminated" "$OUT/err" || { echo "FAIL: $program, SIG$signal: no message"; cat "$OUT/err"; exit 1; }
    rm -f "$OUT/last.png"
}
stop INT pcxshow
stop TERM pcxshow
stop INT tileroll "100:+kp4"
stop TERM tilespin "100:+kp4"
DEMO_SPEED=unlimited stop TERM tileroll "100:+kp4"
echo "interrupt signal: pcxshow and the turning views end with status 130 (SIGINT) or 143 (SIGTERM) and their final snapshot"
