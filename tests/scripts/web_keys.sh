#!/usr/bin/env bash
# The page's keys in a real browser (headless Chromium, the web build in
# build-web, in real time): keys go to the PC as the physical keys their
# KeyboardEvent.code names, so the keypad's 8 and the cursor block's Up stay
# apart, Shift makes a capital, and losing the focus lets go of every key
# held. pcxshow's exit status is the character code of the key that ends it.
set -euo pipefail
BUILD="$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
source "$(dirname "$0")/lib/page_server.sh"
start_page_server "$ROOT/build-web/site"
OUT="$(mktemp -d)"
trap 'stop_page_server; rm -rf "$OUT"' EXIT
failures=0

# ends_with STATUS KEYS WHY
ends_with() {
    local run status
    run="$(PAGE_KEYS="$2" node "$ROOT/scripts/page_run.mjs" "${PAGE_URL}?program=pcxshow&timeout=30000" "$OUT")" || {
        echo "FAIL: $2: the page gave no result"
        failures=$((failures + 1))
        return
    }
    status="$(node -e 'console.log(JSON.parse(process.argv[1]).status)' "$run")"
    if [ "$status" != "$1" ]; then
        echo "FAIL: $2: pcxshow ended with $status, expected $1 ($3)"
        failures=$((failures + 1))
    else
        echo "$2: $1 ($3)"
    fi
}

ends_with 97 "KeyA" "a"
ends_with 65 "+ShiftLeft KeyA -ShiftLeft" "Shift and a: A"
ends_with 56 "Numpad8" "the keypad's 8, Num Lock on"
ends_with 0 "ArrowUp" "the cursor block's Up, an extended key"
ends_with 97 "+ShiftLeft blur KeyA" "Shift let go when the page lost the focus"
exit $((failures > 0))
