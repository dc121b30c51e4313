#!/usr/bin/env bash
# What a frame costs the host in the browser against natively: 10 000 and
# 80 000 tileroll frames headless at DEMO_SPEED=unlimited (as
# scripts/bench.sh times them), natively (the whole process) and in the page
# in headless Chromium (main's run time, and the page's load time from the
# local server until main starts), best of REPETITIONS (default 3); then the sizes, and the bytes the
# show loaded cold takes on the wire from scripts/web_server.mjs. Builds both
# first; wall time, so a busy machine gives slower figures.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
JOBS="${JOBS:-3}"
REPETITIONS="${REPETITIONS:-3}"
export JOBS
cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$ROOT/build" -j "$JOBS" --target tileroll data >/dev/null
"$ROOT/scripts/web.sh" build
source "$ROOT/tests/scripts/lib/page_server.sh"
start_page_server "$ROOT/build-web/site"

# Esc at 5190 ms: a tileroll frame costs 518.9 us of machine time at this
# speed, so the run draws 10 000 frames; Esc at 41520 ms, 80 000. The
# difference between the two is the frame cost alone, without the start-up
# (the process's or the page's, with the browser's compiling) that both share.
FRAMES=10000
LONG_FRAMES=80000
OUT="$(mktemp -d)"
trap 'stop_page_server; rm -rf "$OUT"' EXIT

smaller() { [ -z "$1" ] || [ "$(echo "$2 < $1" | bc)" = 1 ]; }
# best_runs ESC_MS: best_native, best_web and best_load of REPETITIONS runs.
best_runs() {
    local keys="100:+kp4 100:+kp5 $1:esc" start ms run status load web
    best_native="" best_web="" best_load=""
    for _ in $(seq "$REPETITIONS"); do
        start=$(date +%s.%N)
        (cd "$ROOT/build/data" && DEMO_HOST=headless DEMO_SPEED=unlimited DEMO_KEYS="$keys" DEMO_TIMEOUT=60000 \
            "$ROOT/build/bin/tileroll")
        ms=$(echo "($(date +%s.%N) - $start) * 1000" | bc)
        if smaller "$best_native" "$ms"; then best_native=$ms; fi
        run="$(node "$ROOT/scripts/page_run.mjs" \
            "${PAGE_URL}?program=tileroll&headless=1&speed=unlimited&timeout=60000&keys=$(url_encoded "$keys")" "$OUT")"
        read -r status load web < <(node -e 'const r = JSON.parse(process.argv[1]); console.log(r.status, r.loadMs, r.runMs)' "$run")
        [ "$status" = 0 ] || { echo "web_bench: the page's tileroll ended with status $status"; exit 1; }
        if smaller "$best_web" "$web"; then best_web=$web; fi
        if smaller "$best_load" "$load"; then best_load=$load; fi
    done
}
best_runs 41520
long_native=$best_native long_web=$best_web
best_runs 5190

# The sizes of the compressed copies the build made beside each file.
site="$ROOT/build-web/site"
size() { stat -c %s "$site/$1"; }
module=$(( $(size tileroll.js) + $(size tileroll.wasm) ))
module_gz=$(( $(size tileroll.js.gz) + $(size tileroll.wasm.gz) ))
module_br=$(( $(size tileroll.js.br) + $(size tileroll.wasm.br) ))
# The show cold: the page, the runner and every program, the data package,
# the thumbnails and what the service worker keeps, as the server sent them.
show_bytes="$(PAGE_SITE="$site" node "$ROOT/scripts/page_run.mjs" \
    "?program=kavdemo&headless=1&keys=$(url_encoded "$(tr -s ' \n' '  ' <"$ROOT/tests/scripts/lib/show.keys")")" "$OUT" |
    node -e 'let s = ""; process.stdin.on("data", (d) => (s += d)).on("end", () => console.log(JSON.parse(s).bytes))')"
all=$(find "$site" -type f ! -name '*.gz' ! -name '*.br' -printf '%s\n' | paste -sd+ | bc)
printf '%-58s %10.1f ms  %7.1f us a frame\n' "$FRAMES tileroll frames natively, whole process" "$best_native" \
    "$(echo "$best_native * 1000 / $FRAMES" | bc -l)"
printf '%-58s %10.1f ms  %7.1f us a frame  (%.2fx native)\n' "$FRAMES tileroll frames in the page, main's run" "$best_web" \
    "$(echo "$best_web * 1000 / $FRAMES" | bc -l)" "$(echo "$best_web / $best_native" | bc -l)"
marginal_native=$(echo "($long_native - $best_native) * 1000 / ($LONG_FRAMES - $FRAMES)" | bc -l)
marginal_web=$(echo "($long_web - $best_web) * 1000 / ($LONG_FRAMES - $FRAMES)" | bc -l)
printf '%-58s %10.1f us a frame natively, %.1f in the page (%.2fx native)\n' \
    "the frame cost alone (frames $FRAMES to $LONG_FRAMES)" "$marginal_native" "$marginal_web" \
    "$(echo "$marginal_web / $marginal_native" | bc -l)"
printf '%-58s %10.1f ms\n' "the page loaded from 127.0.0.1 until main starts" "$best_load"
printf '%-58s %10d bytes (%d gzipped, %d brotli)\n' "tileroll's module (js, wasm)" "$module" "$module_gz" "$module_br"
printf '%-58s %10d bytes (%d gzipped, %d brotli)\n' "the data package every module shares (data.data)" \
    "$(size data.data)" "$(size data.data.gz)" "$(size data.data.br)"
printf '%-58s %10d bytes\n' "the whole site, uncompressed" "$all"
printf '%-58s %10d bytes\n' "the show loaded cold, on the wire" "$show_bytes"
