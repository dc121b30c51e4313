#!/usr/bin/env bash
# A program that spins without touching the machine (spinprobe) reaches no
# safe point, and is stopped all the same within 2 s: by SIGINT (status
# 130), SIGTERM (143), and headless by DEMO_TIMEOUT (124), whose machine time
# stands still while it spins.
set -euo pipefail
BUILD="$(realpath "$1")"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
cd "$BUILD/data"

# ends PID WITHIN_MS: waits for the process to end, failing past the bound.
ends() {
    local pid="$1" within="$2" start=$(date +%s%N)
    while kill -0 "$pid" 2>/dev/null && [ $(( ($(date +%s%N) - start) / 1000000 )) -lt "$within" ]; do sleep 0.02; done
    if kill -0 "$pid" 2>/dev/null; then kill -9 "$pid"; return 1; fi
    echo $(( ($(date +%s%N) - start) / 1000000 ))
}
spin() {  # spin [SETTING...]: spinprobe headless in the background, once it spins
    env DEMO_HOST=headless "$@" "$BUILD/bin/spinprobe" >"$OUT/out" 2>"$OUT/err" &
    SPIN=$!
    for _ in $(seq 1000); do grep -q spinning "$OUT/out" && return; sleep 0.01; done
    echo "FAIL: spinprobe did not start"; exit 1
}
for signal in INT TERM; do
    spin
    kill "-$signal" "$SPIN"
    ms=$(ends "$SPIN" 2000) || { echo "FAIL: SIG$signal: spinprobe ran on past 2 s"; exit 1; }
    status=0; wait "$SPIN" || status=$?
    expected=$([ "$signal" = TERM ] && echo 143 || echo 130)
    [ "$status" -eq "$expected" ] || { echo "FAIL: SIG$signal: status $status, expected $expected"; exit 1; }
    echo "SIG$signal: stopped in $ms ms, status $status"
done
spin DEMO_TIMEOUT=500
sleep 0.5  # the machine's clock stood still from the spin's start: the time-out is due now
ms=$(ends "$SPIN" 2000) || { echo "FAIL: DEMO_TIMEOUT=500: spinprobe ran on past 2 s after it was due"; exit 1; }
status=0; wait "$SPIN" || status=$?
[ "$status" -eq 124 ] || { echo "FAIL: DEMO_TIMEOUT: status $status, expected 124"; cat "$OUT/err"; exit 1; }
grep -q "DEMO_TIMEOUT: stopped after 500 ms" "$OUT/err" || { echo "FAIL: DEMO_TIMEOUT: no message"; cat "$OUT/err"; exit 1; }
echo "DEMO_TIMEOUT=500: stopped $ms ms after it was due, status 124"
echo "spin stops: a spinning program ends on SIGINT, SIGTERM and DEMO_TIMEOUT within 2 s"
