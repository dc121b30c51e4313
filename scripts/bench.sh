#!/usr/bin/env bash
# Runs every speed benchmark (bench/*_bench) and prints each goal beside the
# figure reached, then times 10 000 tileroll frames as a whole headless
# process at unlimited speed. Builds first, into build/ (RelWithDebInfo).
# About a minute; JOBS caps the build's parallelism (default 3).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
JOBS="${JOBS:-3}"
REPETITIONS="${REPETITIONS:-5}"

cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$ROOT/build" -j "$JOBS" >/dev/null

for bench in "$ROOT"/build/bench/*_bench; do
    echo "== $(basename "$bench")"
    "$bench" --benchmark_repetitions="$REPETITIONS" --benchmark_display_aggregates_only=true \
        --benchmark_min_time=0.2 2>&1 | grep -v 'Library was built as DEBUG'
    echo
done

# Esc at 5190 ms: a tileroll frame costs 518.9 us of machine time at this
# speed, so the run draws 10 000 frames.
echo "== 10 000 tileroll frames, the whole process, headless at DEMO_SPEED=unlimited (best of 3)"
best=""
for _ in 1 2 3; do
    start=$(date +%s.%N)
    (cd "$ROOT/build/data" && DEMO_HOST=headless DEMO_SPEED=unlimited DEMO_KEYS="100:+kp4 100:+kp5 5190:esc" \
        DEMO_TIMEOUT=20000 "$ROOT/build/bin/tileroll")
    wall=$(echo "$(date +%s.%N) - $start" | bc)
    if [ -z "$best" ] || [ "$(echo "$wall < $best" | bc)" = 1 ]; then best=$wall; fi
done
printf '%-64s %11.2fs   <= %10.2fs    %s\n' "10 000 tileroll frames headless, unlimited, whole process" "$best" 1 \
    "$( [ "$(echo "$best <= 1" | bc)" = 1 ] && echo met || echo "NOT MET")"

if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    echo
    echo "== the window host on a virtual X server (goal: at most 15 % of a core)"
    "$ROOT/scripts/window_cpu.sh" pcxshow
fi
