#!/usr/bin/env bash
# Runs every speed benchmark (bench/*_bench) and prints each goal beside the
# figure reached, then times whole headless processes (10 000 tileroll
# frames at unlimited speed, a program's start-up, the whole show) and, where
# Xvfb is installed, the window's share of a core. A program's benchmarks run
# their repetitions interleaved, so that a goal and the limit it is measured
# against see the same load on a busy machine. Builds first, into build/
# (RelWithDebInfo). About two minutes; JOBS caps the build's parallelism
# (default 3). With SPEED_PAGE=FILE (docs/speed.md) the goals and figures
# reached replace the table between its "bench.sh" markers.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
JOBS="${JOBS:-3}"
REPETITIONS="${REPETITIONS:-5}"

cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$ROOT/build" -j "$JOBS" >/dev/null

OUTPUT="$ROOT/build/bench.txt"
{
for bench in "$ROOT"/build/bench/*_bench; do
    echo "== $(basename "$bench")"
    "$bench" --benchmark_repetitions="$REPETITIONS" --benchmark_enable_random_interleaving=true \
        --benchmark_display_aggregates_only=true \
        --benchmark_min_time=0.2 2>&1 | grep -v 'Library was built as DEBUG'
    echo
done

source "$ROOT/scripts/lib/bench_rows.sh"

echo "== whole headless processes (best of 3)"
# Esc at 5190 ms: a tileroll frame costs 518.9 us of machine time at this
# speed, so the run draws 10 000 frames.
best_of_three DEMO_HOST=headless DEMO_SPEED=unlimited DEMO_KEYS="100:+kp4 100:+kp5 5190:esc" DEMO_TIMEOUT=20000 \
    "$ROOT/build/bin/tileroll"
goal_line "10 000 tileroll frames headless, unlimited, whole process" "$best" 1
best_of_three DEMO_HOST=headless DEMO_TIMEOUT=60000 "$ROOT/build/bin/pcxshow"
goal_line "pcxshow headless, 60 s of machine time, whole process" "$best" 0.2
best_of_three DEMO_HOST=headless DEMO_TIMEOUT=1 "$ROOT/build/bin/pcxshow"
goal_line "start-up of a headless program (pcxshow), whole process" "$best" 0.003
if [ -x /usr/bin/time ]; then
    peak_kb=$( (cd "$ROOT/build/data" && DEMO_HOST=headless DEMO_TIMEOUT=1 /usr/bin/time -f %M "$ROOT/build/bin/pcxshow" 2>&1 >/dev/null || true) | tail -1)
    printf '%-64s %11.1fMB   <= %10.1fMB    %s\n' "start-up of a headless program, peak memory" "$(echo "$peak_kb / 1024" | bc -l)" 4 \
        "$( [ "$peak_kb" -le 4096 ] && echo met || echo "NOT MET")"
fi
for speed in 486 unlimited; do
    best_of_three DEMO_HOST=headless DEMO_SPEED=$speed DEMO_KEYS="$show_keys" DEMO_TIMEOUT=200000 \
        "$ROOT/build/bin/kavdemo" KAVDEMO.BAT
    goal_line "the whole show headless at $speed, whole process" "$best" "$( [ $speed = 486 ] && echo 0.15 || echo 0.5)"
done

if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    echo
    echo "== the window host on a virtual X server, 960x720"
    "$ROOT/scripts/window_cpu.sh" pcxshow
    "$ROOT/scripts/window_cpu.sh" tileroll
fi
echo
echo "== the run's time: loads, rewinds, fast-forward (best of 3)"
"$ROOT/scripts/timeline_bench.sh"
} 2>&1 | tee "$OUTPUT"

# The goals and figures as a table in the speed page.
if [ -n "${SPEED_PAGE:-}" ]; then
    table=$(grep -E '(met|NOT MET)$' "$OUTPUT" | sed -E 's/^(.*[^ ]) +([^ ]+) +(<=|>=) +([^ ]+) +(met|NOT MET)$/| \1 | \2 | \3 \4 | \5 |/'
             grep -E 'in the window' "$OUTPUT" | sed -E 's/^(.*)$/| \1 | | | |/')
    awk -v table="$table" '
        /<!-- bench.sh: begin -->/ { print; print "| goal | reached | limit | |"; print "|---|---|---|---|"; print table; skip = 1; next }
        /<!-- bench.sh: end -->/ { skip = 0 }
        !skip' "$SPEED_PAGE" >"$SPEED_PAGE.new" && mv "$SPEED_PAGE.new" "$SPEED_PAGE"
fi
