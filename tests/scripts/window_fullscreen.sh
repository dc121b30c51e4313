#!/usr/bin/env bash
# Alt+Enter into fullscreen and out again on a display without a window
# manager: the window comes back at its size and shows the whole picture as
# before, not the corner of the fullscreen layout (fieldwalk at rest: a still
# picture, so before and after are the same pixels).
set -uo pipefail
BUILD="$1"
source "$(dirname "$0")/lib/xvfb.sh"
start_xvfb import compare
window_program_scratch
fail() { echo "FAIL: $*"; exit 1; }

cd "$BUILD/data"
DEMO_HOST=window DEMO_HINTS=0 DEMO_SCALE=2 SDL_VIDEODRIVER=x11 "$BUILD/bin/fieldwalk" 2>"$OUT/err" &
RUN=$!
WINDOW="$(timeout 20 xdotool search --sync --name 'kavdemos: fieldwalk' | head -1)"
[ -n "$WINDOW" ] || fail "no window"
# capture NAME: the window's content once two captures in a row agree (it has settled).
capture() {
    import -window "$WINDOW" "$OUT/$1.png" 2>/dev/null
    for _ in $(seq 40); do
        sleep 0.25
        import -window "$WINDOW" "$OUT/next.png" 2>/dev/null
        [ "$(compare -metric AE "$OUT/$1.png" "$OUT/next.png" null: 2>&1)" = 0 ] && return 0
        mv "$OUT/next.png" "$OUT/$1.png"
    done
    fail "the window did not settle for $1"
}
capture before
xdotool key --window "$WINDOW" alt+Return
capture fullscreen
xdotool key --window "$WINDOW" alt+Return
capture after
size_before="$(identify -format '%wx%h' "$OUT/before.png")"
size_after="$(identify -format '%wx%h' "$OUT/after.png")"
[ "$size_before" = "$size_after" ] || fail "the window was $size_before and is $size_after after fullscreen"
differing="$(compare -metric AE "$OUT/before.png" "$OUT/after.png" null: 2>&1)"
[ "$differing" = 0 ] || fail "after fullscreen $differing pixels of the window differ from before"
echo "window_fullscreen: out of fullscreen the window shows the same $size_after picture as before"
