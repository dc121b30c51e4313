#!/bin/bash
# ImageMagick, a reader we did not write, must take each generated PCX file
# (kavdemo.pcx, battle.pcx) for a 320x200 picture.
set -u
source "$(dirname "$0")/lib/skip.sh"
need_tools identify
status=0
for name in kavdemo.pcx battle.pcx; do
    picture="$1/data/$name"
    if ! size=$(identify -format '%w %h' "$picture"); then
        status=1
        continue
    fi
    if [ "$size" != "320 200" ]; then
        echo "$picture: ImageMagick reads it as $size, not 320 200"
        status=1
        continue
    fi
    echo "$picture: 320x200"
done
exit $status
