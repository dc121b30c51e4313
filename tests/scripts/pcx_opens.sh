#!/bin/bash
# ImageMagick, a reader we did not write, must take kavdemo.pcx for a 320x200 picture.
set -u
picture="$1/data/kavdemo.pcx"
if ! command -v identify > /dev/null; then
    echo "identify (ImageMagick) not installed: skipped"
    exit 0
fi
size=$(identify -format '%w %h' "$picture") || exit 1
if [ "$size" != "320 200" ]; then
    echo "$picture: ImageMagick reads it as $size, not 320 200"
    exit 1
fi
echo "$picture: 320x200"
