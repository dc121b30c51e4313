#!/usr/bin/env bash
# pcxshow in the window host on a virtual X display: the window shows the
# show, F12 saves a screenshot, a key sent to the window ends it with that key's code.
set -euo pipefail
BUILD="$1"
source "$(dirname "$0")/lib/xvfb.sh"
start_xvfb import convert

LOG="$(mktemp)"
trap 'kill $XVFB 2>/dev/null || true; rm -f "$LOG"' EXIT
cd "$BUILD/data"
DEMO_HOST=window DEMO_SCALE=2 SDL_VIDEODRIVER=x11 "$BUILD/bin/pcxshow" 2>"$LOG" &
SHOW=$!
WINDOW="$(timeout 20 xdotool search --sync --name 'kavdemos: pcxshow' | head -1)"
SHOT="$BUILD/window-pcxshow.png"
# The window shows the coloured show, not a black or empty screen.
colours() { convert "$SHOT" -colors 64 -unique-colors -format '%w' info:; }
shows_the_show() { import -window root "$SHOT" && [ "$(colours)" -ge 8 ]; }
if ! wait_for 20 shows_the_show; then
    echo "FAIL: the window's screenshot has $(colours) colours ($SHOT)"
    kill $SHOW
    exit 1
fi
# Without a GPU the window does not draw through Mesa's software OpenGL,
# whose threads would cost more than the whole program.
if grep -qs llvmpipe /proc/$SHOW/task/*/comm; then
    echo "FAIL: the window draws through llvmpipe (OpenGL in software) on a display without a GPU"
    kill $SHOW
    exit 1
fi
xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || true
rm -f pcxshow-0001.png
xdotool key --window "$WINDOW" F12
wait_for 20 grep -q "screenshot saved: .*pcxshow-0001.png" "$LOG" || true
size="$(identify -format '%w %h' pcxshow-0001.png 2>/dev/null || echo none)"
rm -f pcxshow-0001.png
if [ "$size" != "1600 1200" ]; then
    echo "FAIL: F12 should save a 1600x1200 screenshot, got: $size"
    kill $SHOW
    exit 1
fi
# Only the press: pcxshow ends on it and its window may be gone before a release could be sent.
xdotool keydown --window "$WINDOW" a
status=0
wait_for 20 gone "$SHOW" || { echo "FAIL: pcxshow did not end after the key"; kill $SHOW; exit 1; }
wait "$SHOW" || status=$?
if [ "$status" -ne 97 ]; then
    echo "FAIL: pcxshow ended with status $status, expected 97 (the key 'a')"
    exit 1
fi
# A renderer SDL does not have is named with the ones it has, before anything runs.
status=0
out="$(DEMO_HOST=window SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=none "$BUILD/bin/pcxshow" 2>&1)" || status=$?
if [ "$status" -ne 64 ] || ! grep -q "SDL_RENDER_DRIVER: expected one of .*software.*, not 'none'" <<<"$out"; then
    echo "FAIL: SDL_RENDER_DRIVER=none gave status $status and: $out"
    exit 1
fi
echo "window host: pcxshow ran in a window, showed $(colours) colours, saved a 1600x1200 screenshot and ended with 'a' (97)"
