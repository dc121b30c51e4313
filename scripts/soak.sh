#!/usr/bin/env bash
# scripts/soak.sh HOURS: plays the whole show (KAVDEMO.BAT, every program,
# steered through the cave) headless, SHOWS (default 8) at once, pass after
# pass for HOURS (a fraction is fine: 0.1), and reports per pass: its wall
# time, the peak resident memory of a show (the runner or any of its
# programs), the most descriptors any runner or program held open, the
# entries in /dev/shm and in the shows' own temporary folder after the
# pass, and how many of the pass's snapshots (one a second of show time, in
# every show) differ from the first pass's. Builds into build/ first (the
# tree BUILD names, when set, is used as it is). The log is also written
# to build/soak.log.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
HOURS="${1:?usage: scripts/soak.sh HOURS}"
SHOWS="${SHOWS:-8}"
if [ -z "${BUILD:-}" ]; then
    BUILD="$ROOT/build"
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$BUILD" -j "${JOBS:-3}" >/dev/null
fi
LOG="$BUILD/soak.log"
WORK="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$WORK"' EXIT
mkdir "$WORK/tmp"

# The key script of the show's test (tests/kavdemo_show_test.cpp): Space ends
# pcxshow, intro's character walks out, fieldwalk's to the cave, the rotating
# views turn and end with Esc, B ends the second pcxshow; brawl plays out.
walk() {
    local from=$1
    shift
    while [ $# -gt 0 ]; do
        printf '%d:+%s %d:-%s ' "$from" "$1" $((from + $2)) "$1"
        from=$((from + $2 + 20))
        shift 2
    done
}
KEYS="2000:space $(walk 2110 right 600 up 400)$(walk 4712 down 700 left 680 up 1180 right 580 kp8 60 kp6 1400 \
    kp8 680 kp6 480 kp8 2000)$(walk 13000 kp5 600 kp4 600)14500:esc $(walk 15000 kp5 600 kp6 600)16500:esc 18500:b"
SHOW_MS=120000
snapshots() { for ((t = 1000; t < SHOW_MS; t += 1000)); do printf '%d:%s/%06d.png ' "$t" "$1" "$t"; done; }

# The most descriptors open in any process of the shows, sampled until the pass ends.
sample_descriptors() {
    local most=0 n pid
    while [ ! -e "$WORK/pass-done" ]; do
        for pid in $(pgrep -f "^$BUILD/bin/" || true); do
            n=$(ls "/proc/$pid/fd" 2>/dev/null | wc -l) || continue  # it ended meanwhile
            [ "$n" -gt "$most" ] && most=$n
        done
        sleep 0.2
    done
    echo "$most" >"$WORK/descriptors"
}

end=$(( $(date +%s) + $(awk -v h="$HOURS" 'BEGIN { printf "%d", h * 3600 }') ))
pass=0
failed=0
{
    echo "soak: $SHOWS shows at once, passes for $HOURS h, from $(date -u +%FT%TZ), build $BUILD"
    printf '%5s %8s %12s %11s %9s %9s %12s %s\n' pass wall_s peak_rss_kb descriptors dev_shm tmp_entries \
        frames_diff statuses
} | tee "$LOG"
while [ "$(date +%s)" -lt "$end" ] || [ $pass -eq 0 ]; do
    pass=$((pass + 1))
    rm -f "$WORK/pass-done"
    sample_descriptors &
    sampler=$!
    start=$(date +%s%N)
    pids=()
    for ((s = 1; s <= SHOWS; s++)); do
        dir="$WORK/pass$pass/show$s"
        mkdir -p "$dir"
        (cd "$BUILD/data" && TMPDIR="$WORK/tmp" DEMO_HOST=headless DEMO_KEYS="$KEYS" \
            DEMO_SNAPSHOTS="$(snapshots "$dir")" DEMO_TIMEOUT=$((SHOW_MS + 60000)) \
            /usr/bin/time -f %M -o "$dir/rss" "$BUILD/bin/kavdemo" >"$dir/out" 2>&1; echo $? >"$dir/status") &
        pids+=($!)
    done
    wait "${pids[@]}"
    wall=$(( ($(date +%s%N) - start) / 1000000 ))
    touch "$WORK/pass-done"
    wait $sampler || true
    rss=0
    statuses=""
    differ=0
    for ((s = 1; s <= SHOWS; s++)); do
        dir="$WORK/pass$pass/show$s"
        r=$(tail -1 "$dir/rss")
        [ "$r" -gt "$rss" ] && rss=$r
        statuses+="$(cat "$dir/status")"
        [ "$(cat "$dir/status")" = 0 ] || failed=1
        for shot in "$WORK/pass1/show1"/*.png; do
            cmp -s "$shot" "$dir/$(basename "$shot")" || differ=$((differ + 1))
        done
    done
    shm=$(ls -A /dev/shm | wc -l)
    tmp=$(ls -A "$WORK/tmp" | wc -l)
    [ $differ -eq 0 ] || failed=1
    printf '%5d %8.1f %12d %11d %9d %9d %12s %s\n' $pass "$(echo "$wall / 1000" | bc -l)" "$rss" \
        "$(cat "$WORK/descriptors")" "$shm" "$tmp" "$differ/$(( $(ls "$WORK/pass1/show1" | grep -c png) * SHOWS ))" \
        "$statuses" | tee -a "$LOG"
    # The first pass's files are the reference; the others go once compared.
    [ $pass -eq 1 ] || rm -rf "$WORK/pass$pass"
done
echo "soak: $pass passes; $([ $failed = 0 ] && echo "every show ended with status 0 and the same frames" || echo "FAILED: a show ended otherwise or its frames differed")" |
    tee -a "$LOG"
exit $failed
