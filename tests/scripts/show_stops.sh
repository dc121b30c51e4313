#!/usr/bin/env bash
# Every stop ends a show within 2 s, whatever runs: spinprobe, which
# computes for ever without touching the machine, or the shell's own loop of
# goto lines, which runs no program at all. SIGINT to the show's process
# group (Ctrl+C at a terminal) ends it with 130, SIGTERM to the shell with
# 143, DEMO_TIMEOUT with 124, headless and in the shell's window (where the
# window's end of a program, its close too, takes the same way). A stopped
# show runs no further line, and leaves no program behind.
set -euo pipefail
BUILD="$(realpath "$1")"
source "$(dirname "$0")/lib/xvfb.sh"
OUT="$(mktemp -d)"
XVFB=""
trap 'rm -rf "$OUT"; kill $XVFB 2>/dev/null || true' EXIT
printf '@echo off\r\necho started\r\nspinprobe\r\necho never\r\n' >"$OUT/SPIN.BAT"
printf '@echo off\r\necho started\r\n:again\r\ngoto again\r\n' >"$OUT/LOOP.BAT"

fail() { echo "FAIL: $*"; cat "$OUT/out"; exit 1; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
# show FILE [SETTING...]: kavdemo in a process group of its own, once the file has started.
show() {
    local file="$1"
    shift
    LAUNCH=$(now_ms)
    env DEMO_HOST=headless "$@" setsid "$BUILD/bin/kavdemo" "$OUT/$file" >"$OUT/out" 2>&1 &
    SHOW=$!
    for _ in $(seq 1000); do grep -q started "$OUT/out" && [ "$file" != SPIN.BAT -o -n "$(pgrep -P $SHOW)" ] && break; sleep 0.01; done
    grep -q started "$OUT/out" || fail "$file did not start"
    CHILD="$(pgrep -P "$SHOW" || true)"
    sleep 0.2
}
# ended WHAT STATUS FROM_MS: the show ended with STATUS within 2 s of FROM_MS, no program left.
ended() {
    local what="$1" expected="$2" from="$3"
    for _ in $(seq 300); do kill -0 "$SHOW" 2>/dev/null || break; sleep 0.01; done
    kill -0 "$SHOW" 2>/dev/null && { kill -KILL -- "-$SHOW"; fail "$what: the show ran on"; }
    local took=$(( $(now_ms) - from )) status=0
    wait "$SHOW" || status=$?
    [ "$status" -eq "$expected" ] || fail "$what: status $status, expected $expected"
    [ "$took" -le 2000 ] || fail "$what: ended after $took ms"
    ! grep -q never "$OUT/out" || fail "$what: the show went on"
    [ -z "$CHILD" ] || ! kill -0 "$CHILD" 2>/dev/null || { kill -KILL "$CHILD"; fail "$what: spinprobe outlived the show"; }
    echo "$what: $status after $took ms"
}

for file in SPIN.BAT LOOP.BAT; do
    show "$file"; t=$(now_ms); kill -INT -- "-$SHOW"; ended "$file, SIGINT to the group" 130 "$t"
    show "$file"; t=$(now_ms); kill -TERM "$SHOW"; ended "$file, SIGTERM to the shell" 143 "$t"
    show "$file" DEMO_TIMEOUT=1000; ended "$file, DEMO_TIMEOUT=1000 (after it was due)" 124 "$((LAUNCH + 1000))"
done

start_xvfb
trap 'rm -rf "$OUT"; kill $XVFB 2>/dev/null || true' EXIT
env DEMO_HOST=window SDL_VIDEODRIVER=x11 DEMO_SCALE=1 DEMO_TIMEOUT=1500 setsid "$BUILD/bin/kavdemo" "$OUT/SPIN.BAT" >"$OUT/out" 2>&1 &
SHOW=$!
CHILD=""
ended "SPIN.BAT in the window, DEMO_TIMEOUT=1500 (after it was due)" 124 "$(( $(now_ms) + 1500 ))"
echo "show stops: every stop ends the show within 2 s, spinning program or looping shell"
