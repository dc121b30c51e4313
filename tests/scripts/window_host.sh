#!/usr/bin/env bash
# pcxshow in the window host on a virtual X display: the window shows the
# show, F12 saves a screenshot, a key sent to the window ends it with that key's code.
set -euo pipefail
BUILD="$1"
for tool in Xvfb xdotool import convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (./check installs it)"
        exit 0
    fi
done

DISPLAY_NUMBER=$((90 + RANDOM % 400))
Xvfb ":$DISPLAY_NUMBER" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null || true' EXIT
export DISPLAY=":$DISPLAY_NUMBER"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# Under AddressSanitizer: the X libraries SDL loads for the window leak a
# block and are unloaded before the leak check, so the leak's frames have no
# name a suppression could match. Our own code's leaks are checked by the
# headless runs.
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"; fi

cd "$BUILD/data"
DEMO_HOST=window DEMO_SCALE=2 SDL_VIDEODRIVER=x11 "$BUILD/bin/pcxshow" &
SHOW=$!
WINDOW="$(timeout 20 xdotool search --sync --name 'kavdemos: pcxshow' | head -1)"
sleep 2
SHOT="$BUILD/window-pcxshow.png"
import -window root "$SHOT"
xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || true
rm -f pcxshow-0001.png
xdotool key --window "$WINDOW" F12
for _ in $(seq 50); do [ -s pcxshow-0001.png ] && break; sleep 0.1; done
size="$(identify -format '%w %h' pcxshow-0001.png 2>/dev/null || echo none)"
rm -f pcxshow-0001.png
if [ "$size" != "1600 1200" ]; then
    echo "FAIL: F12 should save a 1600x1200 screenshot, got: $size"
    kill $SHOW
    exit 1
fi
xdotool key --window "$WINDOW" a
status=0
timeout 20 tail --pid="$SHOW" -f /dev/null || { echo "FAIL: pcxshow did not end after the key"; kill $SHOW; exit 1; }
wait "$SHOW" || status=$?
if [ "$status" -ne 97 ]; then
    echo "FAIL: pcxshow ended with status $status, expected 97 (the key 'a')"
    exit 1
fi
# The window shows the coloured show, not a black or empty screen.
colours="$(convert "$SHOT" -colors 64 -unique-colors -format '%w' info:)"
if [ "$colours" -lt 8 ]; then
    echo "FAIL: the window's screenshot has $colours colours ($SHOT)"
    exit 1
fi
echo "window host: pcxshow ran in a window, showed $colours colours, saved a 1600x1200 screenshot and ended with 'a' (97)"
