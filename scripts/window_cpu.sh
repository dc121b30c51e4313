#!/usr/bin/env bash
# How much of a core a program costs in the window host: runs it on a virtual
# X display (Xvfb: no GPU) at the default window size, lets it settle for two
# seconds, then reads the CPU time the process (all its threads) and the X
# server spent over ten seconds. Run after a build, from anywhere:
#   scripts/window_cpu.sh [PROGRAM]        (default pcxshow)
# PROGRAM "prompt" is the show at its prompt: kavdemo on a batch file that
# ends at once, the window holding on the prompt with its cursor blinking.
# DEMO_SCALE sets the window's size (a multiple of 320x240; default 3).
# SDL_RENDER_DRIVER (software, opengl, opengles2) picks SDL's renderer.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
PROGRAM="${1:-pcxshow}"
SECONDS_MEASURED="${SECONDS_MEASURED:-10}"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "window_cpu: $tool is not installed" >&2; exit 1; }
done

source "$ROOT/tests/scripts/lib/xvfb.sh"
XVFB_SCREEN=1920x1080x24 start_xvfb

# The time the process's threads have run on a processor, in ns (the
# scheduler's own count: clock ticks would leave a tenth of a percent unseen).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {printf "%d\n", ns}'; }
cd "$ROOT/build/data"
if [ "$PROGRAM" = prompt ]; then
    batch="$(mktemp)"
    trap 'kill $XVFB 2>/dev/null || true; rm -f "$batch"' EXIT
    echo "@echo off" >"$batch"
    DEMO_HOST=window SDL_VIDEODRIVER=x11 "$ROOT/build/bin/kavdemo" "$batch" &
    title="kavdemos: kavdemo"
else
    DEMO_HOST=window SDL_VIDEODRIVER=x11 "$ROOT/build/bin/$PROGRAM" &
    title="kavdemos: $PROGRAM"
fi
RUN=$!
timeout 20 xdotool search --sync --name "$title" >/dev/null
sleep 2
program0=$(cpu_ns $RUN) server0=$(cpu_ns $XVFB)
sleep "$SECONDS_MEASURED"
program1=$(cpu_ns $RUN) server1=$(cpu_ns $XVFB)
kill $RUN 2>/dev/null || true
wait $RUN 2>/dev/null || true
percent() { echo "scale=2; 100 * ($2 - $1) / 1000000000 / $SECONDS_MEASURED" | bc; }
what="$PROGRAM"
[ "$PROGRAM" != prompt ] || what="the show's prompt"
echo "$what in the window${DEMO_SCALE:+ at scale $DEMO_SCALE} (renderer: ${SDL_RENDER_DRIVER:-as chosen}): $(percent "$program0" "$program1")% of a core, the X server $(percent "$server0" "$server1")%"
