#!/usr/bin/env bash
# Each program tells its user what it wants: its hint stands in the window's
# title, and over the picture for a moment as it starts; DEMO_HINTS=0 keeps
# the picture clear (fieldwalk at rest: a still picture).
set -uo pipefail
BUILD="$1"
source "$(dirname "$0")/lib/xvfb.sh"
start_xvfb import compare
OUT="$(mktemp -d)"
RUN=
# The program goes before its display: one whose X server goes first may not end.
trap 'rm -rf "$OUT"; [ -z "$RUN" ] || { kill $RUN; wait $RUN; } 2>/dev/null; kill $XVFB 2>/dev/null || true' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$BUILD/data"

# run HINTS: fieldwalk's window captured at once and after its hint has gone;
# prints how many pixels differ, and keeps the window's title in $OUT/title.
run() {
    DEMO_HOST=window DEMO_HINTS="$1" DEMO_SCALE=2 SDL_VIDEODRIVER=x11 "$BUILD/bin/fieldwalk" 2>/dev/null &
    RUN=$!
    WINDOW="$(timeout 20 xdotool search --sync --name '^kavdemos: fieldwalk' | head -1)"
    [ -n "$WINDOW" ] || fail "no window"
    xdotool getwindowname "$WINDOW" >"$OUT/title"
    sleep 0.5
    import -window "$WINDOW" "$OUT/early.png"
    sleep 3
    import -window "$WINDOW" "$OUT/late.png"
    kill $RUN; wait $RUN 2>/dev/null
    compare -metric AE "$OUT/early.png" "$OUT/late.png" null: 2>&1
}
differing="$(run 1)"
TITLE="$(cat "$OUT/title")"
[[ "$TITLE" == *"go down the path first"* ]] || fail "the title gives no hint: $TITLE"
[ "$differing" -gt 0 ] || fail "no hint was shown over the picture as fieldwalk started"
differing="$(run 0)"
TITLE="$(cat "$OUT/title")"
[[ "$TITLE" == *"go down the path first"* ]] || fail "with DEMO_HINTS=0 the title lost its hint: $TITLE"
[ "$differing" = 0 ] || fail "with DEMO_HINTS=0, $differing pixels changed as fieldwalk started"
echo "window_hints: the hint in the title and over the picture as the program starts, none over it with DEMO_HINTS=0"
