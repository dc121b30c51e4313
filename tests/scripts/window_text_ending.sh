#!/usr/bin/env bash
# A program that ends in text mode having printed something leaves its
# window on the text screen until a key (Shift alone is none) or DEMO_TIMEOUT;
# one that printed nothing closes its window at once.
set -euo pipefail
BUILD="$1"
source "$(dirname "$0")/lib/xvfb.sh"
start_xvfb import convert
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"; kill $XVFB 2>/dev/null || true' EXIT
cd "$OUT"

DEMO_HOST=window SDL_VIDEODRIVER=x11 "$BUILD/bin/textprint" >"$OUT/out" 2>&1 &
PROGRAM=$!
WINDOW="$(timeout 20 xdotool search --sync --name 'kavdemos: textprint' | head -1)"
# textprint is done after about a second; its ending stays up, past a key
# for the host (F12, a screenshot) too.
held() { xdotool getwindowname "$WINDOW" 2>/dev/null | grep -q 'any key closes'; }
wait_for 20 held || { echo "FAIL: the window did not hold textprint's ending"; cat "$OUT/out"; exit 1; }
keys_handled "$WINDOW" "$OUT/out" || { echo "FAIL: F12 on the held window saved no screenshot"; exit 1; }
kill -0 "$PROGRAM" 2>/dev/null || { echo "FAIL: the window closed on a text screen with lines on it"; cat "$OUT/out"; exit 1; }
lit() { convert "$OUT/window.png" -threshold 50% -format '%[fx:mean]' info:; }
shows_text() { import -window "$WINDOW" "$OUT/window.png" && awk -v l="$(lit)" 'BEGIN { exit !(l > 0.002) }'; }
wait_for 20 shows_text || { echo "FAIL: the held window shows no text ($(lit) lit)"; exit 1; }
xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || true
xdotool keydown --window "$WINDOW" Shift_L
xdotool keyup --window "$WINDOW" Shift_L
keys_handled "$WINDOW" "$OUT/out" || { echo "FAIL: F12 after Shift saved no screenshot"; exit 1; }
kill -0 "$PROGRAM" 2>/dev/null || { echo "FAIL: Shift alone closed the held window"; exit 1; }
# Only the press: the window may be gone before a release could be sent.
xdotool keydown --window "$WINDOW" space
wait_for 10 gone "$PROGRAM" || { echo "FAIL: a key did not close the held window"; kill "$PROGRAM"; exit 1; }
status=0
wait "$PROGRAM" || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: textprint ended with status $status"; cat "$OUT/out"; exit 1; }
grep -q "Printed after mode 03h." "$OUT/out" || { echo "FAIL: the output was not passed on"; cat "$OUT/out"; exit 1; }

# DEMO_TIMEOUT's real time ends the hold too, with the program's own status.
status=0
DEMO_HOST=window SDL_VIDEODRIVER=x11 DEMO_TIMEOUT=2500 timeout 30 "$BUILD/bin/textprint" >/dev/null 2>&1 || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: the held window under DEMO_TIMEOUT ended with status $status"; exit 1; }

# tilespin ends in text mode with nothing printed: its window goes at once.
cd "$BUILD/data"
start=$(date +%s%N)
status=0
DEMO_HOST=window SDL_VIDEODRIVER=x11 DEMO_KEYS=300:esc timeout 30 "$BUILD/bin/tilespin" >/dev/null 2>&1 || status=$?
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$status" -eq 0 ] || { echo "FAIL: tilespin ended with status $status"; exit 1; }
[ "$elapsed_ms" -lt 10000 ] || { echo "FAIL: tilespin's window stayed $elapsed_ms ms with nothing printed"; exit 1; }
echo "window host: textprint's text ending stayed until a key (Shift alone did not end it) or DEMO_TIMEOUT; tilespin's closed at once ($elapsed_ms ms)"
