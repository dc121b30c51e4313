#!/usr/bin/env bash
# scripts/screenshots.sh [OUT [BUILD]]: makes the pictures of docs/ from the
# built programs, run headless: stills as PNG at 4:3, and short recordings
# (animated WebP, every frame at the display's 70.086 Hz) where motion is the
# point. OUT is docs/ unless given, BUILD the build tree (build/). The test
# readme_pictures runs it into a folder of its own and compares each picture
# with the one in docs/, pixel by pixel.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="$(realpath -m "${1:-$ROOT/docs}")"
BUILD="$(realpath "${2:-$ROOT/build}")"
BIN="$BUILD/bin"
mkdir -p "$OUT"
cd "$BUILD/data"

# The programs' keyboard drivers are installed in their first milliseconds;
# a key script starts at 100 ms, when they hear it.
shoot() {  # shoot PROGRAM KEYS SNAPSHOT_TIME [PICTURE_NAME]
    local picture="$OUT/${4:-$1}.png"
    DEMO_HOST=headless DEMO_KEYS="$2" DEMO_SNAPSHOTS="$3:$picture" DEMO_TIMEOUT=120000 "$BIN/$1" >/dev/null || true
    convert "$picture" -filter point -resize 640x480\! "$picture"  # shown at 4:3
}
record() {  # record PROGRAM KEYS: from the start to the program's end
    DEMO_HOST=headless DEMO_KEYS="$2" DEMO_RECORD="$OUT/$1.webp" DEMO_TIMEOUT=20000 "$BIN/$1" >/dev/null 2>&1 || true
}

record pcxshow "2500:a"
record tileroll "100:+kp5 1500:-kp5 1600:+kp4 2600:-kp4 3000:esc"
record tilespin "100:+kp5 1500:-kp5 1600:+kp4 2600:-kp4 3000:esc"
shoot fieldwalk "300:+down 1000:-down 1020:+left 1700:-left 1720:+up 2900:-up 2920:+right 3500:-right \
3520:+kp8 3580:-kp8 3600:+kp6 5000:-kp6 5020:+kp8 5700:-kp8 5720:+kp6 6200:-kp6 6220:+kp8" 4300
# Four steps down to the street, then Space every 150 ms until a wanderer is in front.
talk="100:+down 650:-down"
for t in $(seq 800 150 6000); do talk="$talk $t:space"; done
shoot intro "$talk" 4925
shoot brawl "" 39000                  # turn 4: the captive answers the archer
shoot brawl "" 90500 brawl-closing    # the closing texts on white
"$BIN/preview" text "$OUT/text.png" "지금까지 '그지같은 데모' 였습니다. 보아 주셔서" "Hangul and Latin, 8x8 and 16x16"
convert "$OUT/text.png" -crop 320x40+0+0 +repage -filter point -resize 200% "$OUT/text.png"
"$BIN/preview" sprites "$OUT/sprites.png" && convert "$OUT/sprites.png" -filter point -resize 300% "$OUT/sprites.png"
"$BIN/preview" field "$OUT/field.png" && convert "$OUT/field.png" -filter point -resize 200% "$OUT/field.png"
echo "pictures written to $OUT"
