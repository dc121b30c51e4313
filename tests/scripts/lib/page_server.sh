# Sourced by scripts/web_bench.sh (the browser tests serve the page from
# lib/page.mjs). start_page_server SITE: skips (lib/skip.sh) when the web
# build, Chromium or Node.js is missing, otherwise serves SITE on 127.0.0.1
# at a free port (PAGE_URL set to its address; stop_page_server, run on
# exit, stops it).
source "$(dirname "${BASH_SOURCE[0]}")/skip.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"
start_page_server() {
    local site="$1"
    [ -f "$site/index.html" ] || skip "no web build in $site (scripts/web.sh build makes it; ./check does)"
    need_tools "${CHROMIUM:-chromium}" node python3
    PAGE_SERVER_LOG="$(mktemp)"
    node "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/web_server.mjs" "$site" 0 >"$PAGE_SERVER_LOG" 2>&1 &
    PAGE_SERVER=$!
    trap stop_page_server EXIT
    if ! wait_for 10 grep -q "^Serving HTTP on" "$PAGE_SERVER_LOG"; then
        echo "FAIL: the page server did not start:"
        cat "$PAGE_SERVER_LOG"
        exit 1
    fi
    PAGE_URL="http://127.0.0.1:$(sed -n 's/^Serving HTTP on .* port \([0-9]*\) .*/\1/p' "$PAGE_SERVER_LOG")/"
}

stop_page_server() {
    kill "$PAGE_SERVER" 2>/dev/null || true
    rm -f "$PAGE_SERVER_LOG"
}

# url_encoded TEXT: TEXT for an address's query, every reserved character escaped.
url_encoded() {
    python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], safe=""))' "$1"
}
