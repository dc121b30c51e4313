#!/usr/bin/env bash
# The page's captions (headless Chromium, the web build in build-web, in real
# time): with captions=en, brawl's first lines are captioned under the canvas
# in English, one after another as they are shown.
set -euo pipefail
BUILD="$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
source "$(dirname "$0")/lib/page_server.sh"
start_page_server "$ROOT/build-web/site"
OUT="$(mktemp -d)"
trap 'stop_page_server; rm -rf "$OUT"' EXIT

run="$(node "$ROOT/scripts/page_run.mjs" "${PAGE_URL}?program=brawl&captions=en&timeout=6500" "$OUT")" || {
    echo "FAIL: the page gave no result"
    exit 1
}
captions="$(node -e 'process.stdout.write(JSON.parse(process.argv[1]).captions.join("|"))' "$run")"
case "$captions" in
    "Who are you?|Dunno.|Oh, is that so?"*) echo "web captions: $captions" ;;
    *) echo "FAIL: brawl's captions in the page were '$captions'"; exit 1 ;;
esac
