#!/usr/bin/env bash
# No program outlives the show's runner: kavdemo killed with SIGKILL while
# intro runs (which headless never waits, in the window paces itself, and
# while recording waits for the runner to take its frames) leaves no process
# of the show 2 s later.
set -euo pipefail
BUILD="$1"
source "$(dirname "$0")/lib/xvfb.sh"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
printf 'intro\r\n' >"$OUT/SHOW.BAT"
fail() { echo "FAIL: $*"; cat "$OUT/err"; exit 1; }
# running PID: the process is there and not a zombie (one that ended and
# waits for whoever adopted it to collect its status).
running() { local state; state="$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" && [ -n "$state" ] && [ "$state" != Z ]; }

# kill_runner HOW SETTINGS...: the show started with the settings, its runner
# killed once intro runs; every process of it must be gone 2 s later.
kill_runner() {
    local how="$1" child=""
    shift
    env "$@" "$BUILD/bin/kavdemo" "$OUT/SHOW.BAT" >"$OUT/err" 2>&1 &
    local runner=$!
    for _ in $(seq 100); do child="$(pgrep -P "$runner" || true)"; [ -n "$child" ] && break; sleep 0.1; done
    [ -n "$child" ] || fail "$how: intro did not start"
    sleep 1
    kill -KILL "$runner"
    wait "$runner" 2>/dev/null || true
    sleep 2
    if running "$child"; then
        kill -KILL "$child"
        fail "$how: intro ($child) outlived its runner by 2 s"
    fi
}

cd "$BUILD/data"
kill_runner headless DEMO_HOST=headless
kill_runner "headless, recording" DEMO_HOST=headless DEMO_RECORD="$OUT/show.webp"
start_xvfb
trap 'kill $XVFB 2>/dev/null || true; rm -rf "$OUT"' EXIT
kill_runner "in the window" DEMO_HOST=window SDL_VIDEODRIVER=x11
kill_runner "in the window, recording" DEMO_HOST=window SDL_VIDEODRIVER=x11 DEMO_RECORD="$OUT/window.webp"
echo "runner death: SIGKILL of kavdemo headless, recording and in the window left no program running"
