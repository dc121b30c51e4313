#!/usr/bin/env bash
# The picture's host keys while a program runs: Ctrl+F11 lays the CRT look's
# scanlines over the picture (darker, the same size), Ctrl+F10 shows square
# pixels (the picture shorter in the same window), Ctrl+F8 makes the window one
# size larger; none of them reaches the PC: pcxshow, which any key ends, runs
# on until the 'a' that ends it with 97.
set -uo pipefail
BUILD="$1"
source "$(dirname "$0")/lib/xvfb.sh"
start_xvfb import convert
window_program_scratch
fail() { echo "FAIL: $*"; exit 1; }
cd "$BUILD/data"

mean() { convert "$1" -colorspace Gray -format '%[fx:mean]' info:; }
# rows FILE: how many rows of the capture hold anything but the black around the picture.
rows() { convert "$1" -trim -format '%h' info:; }

DEMO_HOST=window DEMO_HINTS=0 DEMO_SCALE=3 SDL_VIDEODRIVER=x11 "$BUILD/bin/fieldwalk" 2>/dev/null &
RUN=$!
WINDOW="$(timeout 20 xdotool search --sync --name '^kavdemos: fieldwalk' | head -1)"
[ -n "$WINDOW" ] || fail "no fieldwalk window"
sleep 1
import -window "$WINDOW" "$OUT/plain.png"
# Each key's message stands over the picture for two seconds: the captures wait for it to go.
xdotool key --window "$WINDOW" ctrl+F11
sleep 2.5
import -window "$WINDOW" "$OUT/crt.png"
xdotool key --window "$WINDOW" ctrl+F10
sleep 2.5
import -window "$WINDOW" "$OUT/square.png"
kill $RUN; wait $RUN 2>/dev/null
awk -v p="$(mean "$OUT/plain.png")" -v c="$(mean "$OUT/crt.png")" 'BEGIN { exit !(c < 0.9 * p) }' ||
    fail "Ctrl+F11 left the picture as bright as before: $(mean "$OUT/plain.png") then $(mean "$OUT/crt.png")"
# Square pixels: 200 rows for the CRT's 240, so all that shows is 5/6 as tall.
tall="$(rows "$OUT/plain.png")" short="$(rows "$OUT/square.png")"
[ $((short * 6)) -eq $((tall * 5)) ] || fail "after Ctrl+F10 the picture is $short rows high, expected 5/6 of $tall"

DEMO_HOST=window DEMO_HINTS=0 DEMO_SCALE=1 SDL_VIDEODRIVER=x11 "$BUILD/bin/pcxshow" 2>/dev/null &
RUN=$!
WINDOW="$(timeout 20 xdotool search --sync --name '^kavdemos: pcxshow' | head -1)"
[ -n "$WINDOW" ] || fail "no pcxshow window"
sleep 0.5
for key in F8 F9 F10 F11 F9 F10 F11; do xdotool key --window "$WINDOW" "ctrl+$key"; sleep 0.2; done
size="$(xdotool getwindowgeometry "$WINDOW" | sed -n 's/.*Geometry: //p')"
[ "$size" = 640x480 ] || fail "after Ctrl+F8 the window is $size, expected 640x480"
kill -0 $RUN 2>/dev/null || fail "a picture key reached pcxshow, which ended"
xdotool keydown --window "$WINDOW" a
status=0
wait_for 20 gone "$RUN"
wait $RUN || status=$?
[ "$status" -eq 97 ] || fail "pcxshow ended with $status, expected 97 (the key 'a')"
echo "window_picture_keys: scanlines, square pixels and a larger window while running, none of the keys reaching the PC"
