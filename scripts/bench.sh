#!/usr/bin/env bash
# Runs every speed benchmark (bench/*_bench, a program's start-up and the
# whole show among them) and prints each goal beside the figure reached,
# then times whole headless processes (10 000 tileroll frames at unlimited
# speed, a minute of pcxshow) and, where Xvfb is installed, the window's
# share of a core: animating, still, and per million output pixels. A
# program's benchmarks run their repetitions interleaved, so that a goal and
# the limit it is measured against see the same load on a busy machine.
# Builds first, into build/ (RelWithDebInfo). About four minutes; JOBS caps
# the build's parallelism (default 3). With SPEED_PAGE=FILE (docs/speed.md)
# the goals and figures reached replace the table between its "bench.sh"
# markers.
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

if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    echo
    echo "== the window host on a virtual X server, 960x720"
    # window_cpu.sh's line, and its share of a core (the program's) into $share.
    window_share() {
        local line
        line="$("$ROOT/scripts/window_cpu.sh" "$@" 2>/dev/null | grep 'in the window')"
        echo "$line"
        share="$(sed -n 's/.*: \([0-9.]*\)% of a core.*/\1/p' <<<"$line")"
    }
    share_line() {  # what, reached %, limit %
        printf '%-64s %11.2f%%   <= %10.2f%%    %s\n' "$1" "$2" "$3" "$( [ "$(echo "$2 <= $3" | bc)" = 1 ] && echo met || echo "NOT MET")"
    }
    window_share pcxshow
    window_share tileroll
    share_line "a still window (tileroll at rest), share of a core" "$share" 0.3
    window_share prompt
    share_line "a still window (the show's prompt), share of a core" "$share" 0.3
    # The window's cost per million output pixels: pcxshow animating at 640x480
    # and at 1280x960, beside a plain nearest-neighbour stretch's at a present
    # each refresh (60 a second).
    DEMO_SCALE=2 window_share pcxshow
    small=$share
    DEMO_SCALE=4 window_share pcxshow
    large=$share
    slope=$(echo "($large - $small) / ((1280 * 960 - 640 * 480) / 1000000)" | bc -l)
    rate=$("$ROOT/build/bench/stretch_bench" --benchmark_repetitions="$REPETITIONS" --benchmark_display_aggregates_only=true 2>/dev/null |
        sed -n 's/^nearest-neighbour stretch, output pixels *\([0-9.]*\)M\/s.*/\1/p')
    stretch=$(echo "100 * 60 / $rate" | bc -l)
    printf '%-64s %11.2f%%\n' "the window, share of a core per million output pixels" "$slope"
    printf '%-64s %11.2f%%\n' "a nearest-neighbour stretch at 60 frames a second, the same" "$stretch"
    printf '%-64s %11.2fx   <= %10.2fx    %s\n' "the window's cost per million output pixels, x the stretch's" \
        "$(echo "$slope / $stretch" | bc -l)" 1.5 "$( [ "$(echo "$slope <= 1.5 * $stretch" | bc)" = 1 ] && echo met || echo "NOT MET")"
fi
echo
echo "== the run's time: loads, rewinds, fast-forward (best of 3)"
"$ROOT/scripts/timeline_bench.sh"
} 2>&1 | tee "$OUTPUT"

# The goals and figures as a table in the speed page.
if [ -n "${SPEED_PAGE:-}" ]; then
    table=$(grep -E '(met|NOT MET)$' "$OUTPUT" | sed -E 's/^(.*[^ ]) +([^ ]+) +(<=|>=) +([^ ]+) +(met|NOT MET)$/| \1 | \2 | \3 \4 | \5 |/'
             grep -E 'in the window( at scale [0-9]+)? \(renderer|output pixels +-?[0-9.]+%$|the same +-?[0-9.]+%$' "$OUTPUT" |
                 sed -E '/in the window/!s/^(.*[^ ]) +(-?[0-9.]+%)$/\1: \2/; s/^(.*)$/| \1 | | | |/')
    awk -v table="$table" '
        /<!-- bench.sh: begin -->/ { print; print "| goal | reached | limit | |"; print "|---|---|---|---|"; print table; skip = 1; next }
        /<!-- bench.sh: end -->/ { skip = 0 }
        !skip' "$SPEED_PAGE" >"$SPEED_PAGE.new" && mv "$SPEED_PAGE.new" "$SPEED_PAGE"
fi
