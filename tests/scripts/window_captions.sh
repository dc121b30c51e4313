#!/usr/bin/env bash
# brawl in the window host with DEMO_CAPTIONS=en on a virtual X display: the
# English of the line on the screen is drawn at the foot of the window (the
# captions' pale yellow), F9 takes it away, and F12's screenshot, the PC's
# own picture, never shows it.
set -euo pipefail
BUILD="$1"
source "$(dirname "$0")/lib/xvfb.sh"
start_xvfb import convert

# caption_pixels FILE: how many pixels of FILE have the captions' colour.
caption_pixels() { convert "$1" -fill black +opaque 'rgb(255,255,160)' -fill white -opaque 'rgb(255,255,160)' -format '%[fx:round(mean*w*h)]' info:; }

cd "$BUILD/data"
DEMO_HOST=window DEMO_SCALE=2 DEMO_CAPTIONS=en DEMO_TIMEOUT=20000 SDL_VIDEODRIVER=x11 "$BUILD/bin/brawl" >/dev/null 2>&1 &
SHOW=$!
trap 'kill $SHOW 2>/dev/null || true; kill $XVFB 2>/dev/null || true' EXIT
WINDOW="$(timeout 20 xdotool search --sync --name 'kavdemos: brawl' | head -1)"
sleep 2.5  # the first line, "넌 누구냐?", is on the screen
on="$(mktemp --suffix=.png)" off="$(mktemp --suffix=.png)"
import -window root "$on"
xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || true
rm -f brawl-0001.png
xdotool key --window "$WINDOW" F12
xdotool key --window "$WINDOW" F9
sleep 2.5  # the message "captions: off" is gone
import -window root "$off"
for _ in $(seq 50); do [ -s brawl-0001.png ] && break; sleep 0.1; done
shown="$(caption_pixels "$on")" hidden="$(caption_pixels "$off")" screenshot="$(caption_pixels brawl-0001.png)"
rm -f brawl-0001.png "$on" "$off"
if [ "$shown" -lt 100 ] || [ "$hidden" -ne 0 ] || [ "$screenshot" -ne 0 ]; then
    echo "FAIL: caption pixels: $shown with captions on (expected many), $hidden after F9, $screenshot in the screenshot (expected 0)"
    exit 1
fi
echo "window captions: $shown caption pixels under the picture, none after F9 and none in the screenshot"
