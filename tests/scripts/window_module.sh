#!/usr/bin/env bash
# The window host is a module the programs open only when a window is asked
# for: a headless program, and the headless show with its programs, load no
# SDL and nothing of the window system; every program and the show open the
# module from their folder (SDL's dummy driver then refuses the window, which
# only the module can say); a program whose module is missing, or is some
# other shared object, refuses the window saying so, with status 64.
set -uo pipefail
BUILD="$(realpath "$1")"
fail() { echo "FAIL: $*"; exit 1; }
cd "$BUILD/data"
module="$(find "$BUILD" -name kavdemos-window.so -path '*/kavdemos/*' -print -quit)"
[ -n "$module" ] || fail "no kavdemos-window.so in the build tree"

# Every object the dynamic loader loaded into the run (its own and its children's).
loaded() { LD_DEBUG=files LD_DEBUG_OUTPUT="$scratch/ld" env "$@" >/dev/null 2>&1; cat "$scratch"/ld.* | sed -n 's/.*file=\([^ ]*\) .*/\1/p' | sort -u; rm -f "$scratch"/ld.*; }
scratch="$(realpath "$(mktemp -d)")"
trap 'rm -rf "$scratch"' EXIT

libraries="$(loaded DEMO_HOST=headless DEMO_TIMEOUT=100 "$BUILD/bin/pcxshow")"
grep -q "libpng" <<<"$libraries" || fail "the loader's list shows nothing loaded: $libraries"
grep -qiE "sdl|x11|xcb|wayland|pulse|asound|kavdemos-window" <<<"$libraries" &&
    fail "headless pcxshow loaded the window's libraries: $libraries"
libraries="$(loaded DEMO_HOST=headless DEMO_KEYS=@"$(dirname "$0")/lib/show.keys" DEMO_TIMEOUT=60000 "$BUILD/bin/kavdemo")"
grep -qiE "sdl|x11|xcb|wayland|pulse|asound|kavdemos-window" <<<"$libraries" &&
    fail "the headless show loaded the window's libraries: $libraries"

# refuses WHAT REASON PROGRAM: the window refused, naming REASON, status 64.
refuses() {
    local what="$1" reason="$2" program="$3" out status
    out="$(timeout 30 env DEMO_HOST=window SDL_VIDEODRIVER=dummy "$program" 2>&1)"; status=$?
    [ "$status" -eq 64 ] || fail "$what: status $status, expected 64 ($out)"
    grep -qF "cannot open a window" <<<"$out" || fail "$what: $out"
    grep -qF -- "$reason" <<<"$out" || fail "$what does not say '$reason': $out"
    grep -qF "DEMO_HOST=headless" <<<"$out" || fail "$what does not say how to run headless: $out"
}
for program in pcxshow tilespin tileroll intro fieldwalk brawl kavdemo; do
    refuses "$program on SDL's dummy driver" "SDL_VIDEODRIVER is 'dummy'" "$BUILD/bin/$program"
done

# A program away from its module, then beside some other shared object in its place.
relative="$(realpath --relative-to="$BUILD/bin" "$module")"
mkdir -p "$scratch/bin"
cp "$BUILD/bin/pcxshow" "$scratch/bin/"
refuses "pcxshow without its module" "the window host cannot be loaded ($(realpath -m "$scratch/bin/$relative"): cannot open" \
    "$scratch/bin/pcxshow"
mkdir -p "$(dirname "$scratch/bin/$relative")"
cp "$(ldd "$BUILD/bin/pcxshow" | sed -n 's/.*libz\.so[^ ]* => \([^ ]*\).*/\1/p')" "$scratch/bin/$relative"
refuses "pcxshow beside another shared object" "is not the window host of this build" "$scratch/bin/pcxshow"
echo "window module: headless runs load no SDL, every program opens the module, a missing or foreign one is refused"
