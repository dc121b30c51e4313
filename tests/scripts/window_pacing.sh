#!/usr/bin/env bash
# The window host runs the machine in real time: a program that only
# computes (tileroll) still ends its scripted second no sooner than a second
# of wall time, and a headless run of the same script takes far less.
set -euo pipefail
BUILD="$1"
source "$(dirname "$0")/lib/xvfb.sh"
start_xvfb
cd "$BUILD/data"
ms() { echo $(( $(date +%s%N) / 1000000 )); }

start=$(ms)
SDL_VIDEODRIVER=x11 DEMO_HOST=window DEMO_KEYS="1000:esc" "$BUILD/bin/tileroll"
window=$(( $(ms) - start ))
[ "$window" -ge 950 ] || { echo "FAIL: the window host ran 1000 ms of machine time in $window ms"; exit 1; }

start=$(ms)
DEMO_HOST=headless DEMO_KEYS="1000:esc" "$BUILD/bin/tileroll"
headless=$(( $(ms) - start ))
[ "$headless" -lt "$window" ] || { echo "FAIL: headless took $headless ms, the window $window ms"; exit 1; }
echo "window host: 1000 ms of machine time in $window ms of wall time (headless: $headless ms)"
