#!/usr/bin/env bash
# Each program tells its user what it wants: its hint stands in the window's
# title, and over the picture for a moment as it starts; DEMO_HINTS=0 keeps
# the picture clear (fieldwalk at rest: a still picture).
set -uo pipefail
BUILD="$1"
source "$(dirname "$0")/lib/xvfb.sh"
start_xvfb import compare
window_program_scratch
fail() { echo "FAIL: $*"; exit 1; }
cd "$BUILD/data"

# start HINTS: fieldwalk in a window (WINDOW), its title kept in $OUT/title.
start() {
    DEMO_HOST=window DEMO_HINTS="$1" DEMO_SCALE=2 SDL_VIDEODRIVER=x11 "$BUILD/bin/fieldwalk" 2>/dev/null &
    RUN=$!
    WINDOW="$(timeout 20 xdotool search --sync --name '^kavdemos: fieldwalk' | head -1)"
    [ -n "$WINDOW" ] || fail "no window"
    xdotool getwindowname "$WINDOW" >"$OUT/title"
}
stop() { kill $RUN; wait $RUN 2>/dev/null; RUN=; }
differing() { compare -metric AE "$OUT/$1.png" "$OUT/$2.png" null: 2>&1; }
# shows NAME: the window's content in $OUT/NAME.png shows the field, not a window still black.
shows() {
    import -window "$WINDOW" "$OUT/$1.png" 2>/dev/null &&
        [ "$(convert "$OUT/$1.png" -colors 64 -unique-colors -format '%w' info:)" -ge 8 ]
}
# settled NAME: as shows, and two captures in a row agree.
settled() { shows "$1" && import -window "$WINDOW" "$OUT/again.png" 2>/dev/null && [ "$(differing "$1" again)" = 0 ]; }
# hint_gone: the window settled, and other than at first (fieldwalk at rest: only the hint goes).
hint_gone() { settled clear && [ "$(differing early clear)" != 0 ]; }

start 1
TITLE="$(cat "$OUT/title")"
[[ "$TITLE" == *"go down the path first"* ]] || fail "the title gives no hint: $TITLE"
wait_for 20 shows early || fail "fieldwalk's window shows no field"
wait_for 20 hint_gone || fail "no hint was shown over the picture as fieldwalk started"
stop
# Without hints the first picture is already the clear one.
start 0
TITLE="$(cat "$OUT/title")"
[[ "$TITLE" == *"go down the path first"* ]] || fail "with DEMO_HINTS=0 the title lost its hint: $TITLE"
wait_for 20 settled unhinted || fail "fieldwalk's window shows no field with DEMO_HINTS=0"
stop
[ "$(differing unhinted clear)" = 0 ] || fail "with DEMO_HINTS=0, $(differing unhinted clear) pixels differ from the clear picture"
echo "window_hints: the hint in the title and over the picture as the program starts, none over it with DEMO_HINTS=0"
