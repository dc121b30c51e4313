#!/usr/bin/env bash
# The installed suite: `cmake --install` into a DESTDIR; the installed show
# played headless from a folder of its own through to the prompt, its relative
# snapshot landing in that folder; an installed program alone, and its
# window host; the preview; DEMO_DATA taking the place of the installed data;
# the desktop entry, the metainfo and the manual pages valid.
set -uo pipefail
BUILD="$1"
LIB="$(dirname "$0")/lib"
fail() { echo "FAIL: $*"; exit 1; }
for tool in desktop-file-validate appstreamcli groff; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
DESTDIR="$scratch/root" cmake --install "$BUILD" --prefix /usr >"$scratch/install.log" 2>&1 ||
    fail "cmake --install: $(tail -5 "$scratch/install.log")"
prefix="$scratch/root/usr"
mkdir "$scratch/elsewhere" "$scratch/home"
run() { (cd "$scratch/elsewhere" && env -u DISPLAY -u XDG_CONFIG_HOME HOME="$scratch/home" DEMO_HOST=headless \
    KAVDEMO_START_DIR= "$@"); }

out="$(run DEMO_KEYS=@"$(realpath "$LIB/show.keys")" DEMO_SNAPSHOT=end.png timeout 60 "$prefix/bin/kavdemo" 2>&1)"
status=$?
[ "$status" -eq 0 ] || fail "the installed show ended with $status: $out"
grep -qF "The battle time was:" <<<"$out" || fail "the installed show did not reach brawl's end: $out"
[ -s "$scratch/elsewhere/end.png" ] || fail "the show's relative DEMO_SNAPSHOT is not in the folder it was started in"

status=0
run DEMO_KEYS="500:a" timeout 20 "$prefix/bin/pcxshow" >"$scratch/pcxshow.log" 2>&1 || status=$?
[ "$status" -eq 97 ] || fail "the installed pcxshow ended with $status, expected 97 ('a'): $(cat "$scratch/pcxshow.log")"

# The installed programs open their installed window host (SDL's dummy
# driver then refuses the window: only the module can say so).
out="$(cd "$scratch/elsewhere" && DEMO_HOST=window SDL_VIDEODRIVER=dummy timeout 20 "$prefix/bin/tileroll" 2>&1)"
grep -qF "SDL_VIDEODRIVER is 'dummy'" <<<"$out" || fail "the installed tileroll did not open its window host: $out"

# The preview reads the installed data and writes where it was started.
out="$(run timeout 20 "$prefix/bin/preview" sprites sheet.png 2>&1)" || fail "the installed preview failed: $out"
[ -s "$scratch/elsewhere/sheet.png" ] || fail "the installed preview wrote no sheet.png in the folder it was started in"

# A data folder of the user's own holds: an empty one has no picture to show.
mkdir "$scratch/own"
status=0
out="$(run DEMO_DATA="$scratch/own" DEMO_KEYS="500:a" timeout 20 "$prefix/bin/pcxshow" 2>&1)" || status=$?
[ "$status" -ne 97 ] || fail "pcxshow with an empty DEMO_DATA still found its picture"
grep -qF "kavdemo.pcx" <<<"$out" || fail "pcxshow with an empty DEMO_DATA did not name its missing picture: $out"

desktop-file-validate "$prefix"/share/applications/*.desktop || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >"$scratch/appstream.log" 2>&1 ||
    fail "the metainfo is not valid: $(cat "$scratch/appstream.log")"
for page in "$prefix"/share/man/man6/kavdemo.6 "$prefix"/share/man/man1/*.1; do
    warnings="$(groff -man -ww -z "$page" 2>&1)"
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done
for size in 32 64 128 256; do
    [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/kavdemos.png" ] || fail "no ${size}x${size} icon"
done
echo "install: the installed show played from another folder, pcxshow alone, the window host, the preview, DEMO_DATA, desktop entry, metainfo and manual pages"
