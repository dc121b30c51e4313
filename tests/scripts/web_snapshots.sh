#!/usr/bin/env bash
# The programs in a real browser (headless Chromium, the web build in
# build-web) run the same key scripts as the native programs headless, in
# virtual time: the same exit status, the same text, and snapshots at the same
# machine times the same pixel for pixel.
set -euo pipefail
BUILD="$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
source "$(dirname "$0")/lib/page_server.sh"
start_page_server "$ROOT/build-web/site"
if ! command -v compare >/dev/null; then
    echo "SKIP: compare (ImageMagick) is not installed (./check installs it)"
    exit 0
fi

OUT="$(mktemp -d)"
trap 'stop_page_server; rm -rf "$OUT"' EXIT
failures=0

# same PROGRAM KEYS SNAPSHOT_TIMES...
same() {
    local program="$1" keys="$2"
    shift 2
    local native="$OUT/native-$program" web="$OUT/web-$program"
    mkdir -p "$native" "$web"
    local snapshots=()
    for t in "$@"; do snapshots+=("$t:$native/$program-$t.png"); done
    local native_status=0
    (cd "$BUILD/data" && DEMO_HOST=headless DEMO_KEYS="$keys" DEMO_SNAPSHOTS="${snapshots[*]}" \
        DEMO_SNAPSHOT="$native/$program-end.png" "$BUILD/bin/$program" >"$native/output.txt" 2>&1) ||
        native_status=$?
    local times="$*"
    local url="${PAGE_URL}?program=$program&headless=1&snapshot=1&keys=$(url_encoded "$keys")&snapshots=$(url_encoded "$times")"
    local run
    if ! run="$(node "$ROOT/scripts/page_run.mjs" "$url" "$web")"; then
        echo "FAIL: $program: the page gave no result ($url)"
        failures=$((failures + 1))
        return
    fi
    node -e 'const r = JSON.parse(process.argv[1]); process.stdout.write(String(r.status) + "\n");
             require("fs").writeFileSync(process.argv[2], r.output)' "$run" "$web/output.txt" >"$web/status.txt"
    if [ "$(cat "$web/status.txt")" != "$native_status" ]; then
        echo "FAIL: $program: the page ended with status $(cat "$web/status.txt"), the native program with $native_status"
        failures=$((failures + 1))
    fi
    if ! diff -u "$native/output.txt" "$web/output.txt"; then
        echo "FAIL: $program: the page printed other text than the native program (above)"
        failures=$((failures + 1))
    fi
    for name in "$@" end; do
        local picture="$program-$name.png"
        local differ
        if [ ! -f "$web/$picture" ]; then
            echo "FAIL: $program: the page handed back no $picture"
            failures=$((failures + 1))
        elif ! differ="$(compare -metric AE "$native/$picture" "$web/$picture" null: 2>&1)"; then
            echo "FAIL: $program: $picture differs from the native snapshot in $differ pixels"
            failures=$((failures + 1))
        fi
    done
    echo "$program: status $native_status, $(($# + 1)) snapshots compared"
}

# Any key ends the show with its character code (A: 65).
same pcxshow "3000:A" 1000 2000
# Turning both ways and accelerating; Esc ends it.
same tileroll "100:+kp4 100:+kp5 1500:-kp4 1600:+kp6 2600:-kp6 2600:-kp5 3000:esc" 500 1200 2500
# The README's walk to the gate (status 1).
same fieldwalk "300:+down 1000:-down 1020:+left 1700:-left 1720:+up 2900:-up 2920:+right 3500:-right 3520:+up 4400:-up 4420:+left 5000:-left 5020:+up" \
    1000 3000 5000
# The battle to its end in text mode, with its timing line on the text screen.
same brawl "" 20000 60000 95000
# The show: KAVDEMO.BAT on one machine, the script (lib/show.keys) and the
# snapshots in show time: pcxshow ended by Space (32: on to intro), intro on
# the mode pcxshow left, fieldwalk to the cave, tileroll and tilespin steered
# and ended by Esc, pcxshow again (B), brawl; the end is the text screen with
# the timing line and the prompt.
same kavdemo "$(tr -s ' \n' '  ' <"$(dirname "$0")/lib/show.keys")" 1900 2100 4500 13500 18700

[ "$failures" -eq 0 ] && echo "every page run matched its native run"
exit $((failures > 0))
