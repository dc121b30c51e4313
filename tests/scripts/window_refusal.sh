#!/usr/bin/env bash
# A window host that cannot show a window (no display, a display that does
# not exist, SDL's off-screen driver) refuses to run, saying how to run
# headless, with status 64, rather than run where nobody can see it.
set -uo pipefail
BUILD="$1"
fail() { echo "FAIL: $*"; exit 1; }
cd "$BUILD/data"

check() {
    local what="$1" reason="$2"
    shift 2
    local out status
    out="$(timeout 30 env "$@" "$BUILD/bin/pcxshow" 2>&1)"; status=$?
    [ "$status" -eq 64 ] || fail "$what: status $status, expected 64 ($out)"
    grep -qF "cannot open a window" <<<"$out" || fail "$what: $out"
    grep -qF "DEMO_HOST=headless" <<<"$out" || fail "$what does not say how to run headless: $out"
    grep -qF -- "$reason" <<<"$out" || fail "$what does not say '$reason': $out"
    # The command to copy is one the shell finds: build/bin is not on the PATH.
    grep -qF "DEMO_SNAPSHOT=/tmp/shot.png $BUILD/bin/pcxshow" <<<"$out" || fail "$what names a command not on the PATH: $out"
}
check "no display, DEMO_HOST=window" "cannot open a window" -u DISPLAY -u WAYLAND_DISPLAY DEMO_HOST=window
check "a display that does not exist" "the X display ':4711' (DISPLAY) does not answer" -u WAYLAND_DISPLAY -u DEMO_HOST DISPLAY=:4711
check "SDL's off-screen driver" "SDL_VIDEODRIVER is 'offscreen', which shows no window" DEMO_HOST=window SDL_VIDEODRIVER=offscreen
check "SDL's dummy driver" "SDL_VIDEODRIVER is 'dummy', which shows no window" DEMO_HOST=window SDL_VIDEODRIVER=dummy
echo "window refusal: no display, a missing display and the off-screen and dummy drivers each end with status 64"
