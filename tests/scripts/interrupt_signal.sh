#!/usr/bin/env bash
# An interrupt or termination signal ends a headless program through the
# platform's own shutdown: status 130 (SIGINT) or 143 (SIGTERM), as a shell
# reckons them, and the final snapshot still written.
# pcxshow waits on the console; tileroll turning with a held key only
# computes, with no port access or BIOS call in its frame loop.
set -euo pipefail
BUILD="$1"
source "$(dirname "$0")/lib/wait_for.sh"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
cd "$BUILD/data"
stop() {  # stop SIGNAL PROGRAM [KEYS]
    local signal="$1" program="$2" keys="${3:-}"
    # Signalled once it runs: past its start, in the loop the keys set going.
    DEMO_HOST=headless DEMO_KEYS="$keys" DEMO_SNAPSHOT="$OUT/last.png" DEMO_SNAPSHOTS="200:$OUT/running.png" \
        "$BUILD/bin/$program" 2>"$OUT/err" &
    local run=$!
    wait_for 20 test -e "$OUT/running.png" || { echo "FAIL: $program did not run"; cat "$OUT/err"; exit 1; }
    kill "-$signal" "$run"
    local status=0
    wait_for 10 gone "$run" || { echo "FAIL: $program ran on after SIG$signal"; kill -9 "$run"; exit 1; }
    wait "$run" || status=$?
    expected=$([ "$signal" = TERM ] && echo 143 || echo 130)
    [ "$status" -eq "$expected" ] || { echo "FAIL: $program, SIG$signal: status $status, expected $expected"; exit 1; }
    [ -s "$OUT/last.png" ] || { echo "FAIL: $program, SIG$signal: no final snapshot"; exit 1; }
    grep -Eq "interrupted|terminated" "$OUT/err" || { echo "FAIL: $program, SIG$signal: no message"; cat "$OUT/err"; exit 1; }
    rm -f "$OUT/last.png" "$OUT/running.png"
}
stop INT pcxshow
stop TERM pcxshow
stop INT tileroll "100:+kp4"
stop TERM tilespin "100:+kp4"
DEMO_SPEED=unlimited stop TERM tileroll "100:+kp4"
echo "interrupt signal: pcxshow and the turning views end with status 130 (SIGINT) or 143 (SIGTERM) and their final snapshot"
