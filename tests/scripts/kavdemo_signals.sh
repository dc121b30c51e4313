#!/usr/bin/env bash
# kavdemo and signals. Ctrl+C at the terminal reaches the runner and the
# program that runs: the program ends with status 130 and the runner stops
# the show with it. A program killed on its own is told of, and the show
# goes on with the next line.
set -euo pipefail
BUILD="$1"
source "$(dirname "$0")/lib/wait_for.sh"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
printf '@echo off\r\npcxshow\r\necho after pcxshow\r\n' >"$OUT/SHOW.BAT"

# The runner in a process group of its own, as a terminal's foreground job.
DEMO_HOST=headless DEMO_SNAPSHOTS="200:$OUT/running.png" setsid "$BUILD/bin/kavdemo" "$OUT/SHOW.BAT" >"$OUT/out" 2>&1 &
SHOW=$!
wait_for 20 test -e "$OUT/running.png" || { echo "FAIL: pcxshow did not run"; cat "$OUT/out"; exit 1; }
rm "$OUT/running.png"
kill -INT -- "-$SHOW"
if ! wait_for 5 gone "$SHOW"; then
    kill -KILL -- "-$SHOW"
    echo "FAIL: Ctrl+C: the show still runs 5 s later"
    exit 1
fi
status=0
wait "$SHOW" || status=$?
[ "$status" -eq 130 ] || { echo "FAIL: Ctrl+C: status $status, expected 130"; cat "$OUT/out"; exit 1; }
grep -q "interrupted" "$OUT/out" || { echo "FAIL: Ctrl+C: pcxshow did not answer it"; cat "$OUT/out"; exit 1; }
! grep -q "after pcxshow" "$OUT/out" || { echo "FAIL: Ctrl+C: the show went on"; exit 1; }

DEMO_HOST=headless DEMO_SNAPSHOTS="200:$OUT/running.png" "$BUILD/bin/kavdemo" "$OUT/SHOW.BAT" >"$OUT/out" 2>&1 &
SHOW=$!
wait_for 20 test -e "$OUT/running.png" || { echo "FAIL: no pcxshow started"; cat "$OUT/out"; exit 1; }
CHILD="$(pgrep -P "$SHOW")"
kill -KILL "$CHILD"
status=0
wait "$SHOW" || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: kill: status $status, expected 0"; cat "$OUT/out"; exit 1; }
grep -q "kavdemo: pcxshow was killed by signal 9" "$OUT/out" || { echo "FAIL: kill: not told"; cat "$OUT/out"; exit 1; }
grep -q "after pcxshow" "$OUT/out" || { echo "FAIL: kill: the show stopped"; cat "$OUT/out"; exit 1; }
echo "kavdemo signals: Ctrl+C stops the show with 130, a killed program is told of and the show goes on"
