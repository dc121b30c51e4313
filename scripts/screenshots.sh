#!/usr/bin/env bash
# Remakes the pictures in docs/ from the built programs, run headless.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BIN="$ROOT/build/bin"
DOCS="$ROOT/docs"
mkdir -p "$DOCS"
cd "$ROOT/build/data"

shoot() {  # shoot PROGRAM KEYS SNAPSHOT_TIME [PICTURE_NAME]
    [ -x "$BIN/$1" ] || return 0
    local picture="$DOCS/${4:-$1}.png"
    DEMO_HOST=headless DEMO_KEYS="$2" DEMO_SNAPSHOTS="$3:$picture" DEMO_TIMEOUT=120000 "$BIN/$1" >/dev/null || true
    convert "$picture" -filter point -resize 640x480\! "$picture"  # shown at 4:3
}

shoot pcxshow "4000:a" 3000
shoot tileroll "0:+kp5 1500:-kp5 1600:+kp4 2600:-kp4 3000:esc" 2900
shoot tilespin "0:+kp5 1500:-kp5 1600:+kp4 2600:-kp4 3000:esc" 2900
shoot fieldwalk "300:+down 1000:-down 1020:+left 1700:-left 1720:+up 2900:-up 2920:+right 3500:-right \
3520:+kp8 3580:-kp8 3600:+kp6 5000:-kp6 5020:+kp8 5700:-kp8 5720:+kp6 6200:-kp6 6220:+kp8" 4300
# Four steps down to the street, then Space every 150 ms until a wanderer is in front.
talk="100:+down 650:-down"
for t in $(seq 800 150 6000); do talk="$talk $t:space"; done
shoot intro "$talk" 4925
shoot brawl "" 39000                  # turn 4: the captive answers the archer
shoot brawl "" 90500 brawl-closing    # the closing texts on white
if [ -x "$BIN/preview" ]; then
    "$BIN/preview" text "$DOCS/text.png" "지금까지 '그지같은 데모' 였습니다. 보아 주셔서" "Hangul and Latin, 8x8 and 16x16" && \
        convert "$DOCS/text.png" -crop 320x40+0+0 +repage -filter point -resize 200% "$DOCS/text.png"
    "$BIN/preview" sprites "$DOCS/sprites.png" && convert "$DOCS/sprites.png" -filter point -resize 300% "$DOCS/sprites.png"
    "$BIN/preview" field "$DOCS/field.png" && convert "$DOCS/field.png" -filter point -resize 200% "$DOCS/field.png"
fi
echo "pictures written to $DOCS"
