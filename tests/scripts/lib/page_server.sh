# Sourced by the browser tests (and scripts/web_bench.sh). start_page_server
# SITE: skips the test when the web build, Chromium or Node.js is missing,
# otherwise serves SITE on 127.0.0.1 at a free port (PAGE_URL set to its
# address; stop_page_server, run on exit, stops it).
start_page_server() {
    local site="$1"
    if [ ! -f "$site/index.html" ]; then
        echo "SKIP: no web build in $site (scripts/web.sh build makes it; ./check does)"
        exit 0
    fi
    for tool in "${CHROMIUM:-chromium}" node python3; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed (./check installs it)"
            exit 0
        fi
    done
    PAGE_SERVER_LOG="$(mktemp)"
    node "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/web_server.mjs" "$site" 0 >"$PAGE_SERVER_LOG" 2>&1 &
    PAGE_SERVER=$!
    trap stop_page_server EXIT
    local port=""
    for _ in $(seq 100); do
        port="$(sed -n 's/^Serving HTTP on .* port \([0-9]*\) .*/\1/p' "$PAGE_SERVER_LOG")"
        [ -n "$port" ] && break
        sleep 0.05
    done
    if [ -z "$port" ]; then
        echo "FAIL: the page server did not start:"
        cat "$PAGE_SERVER_LOG"
        exit 1
    fi
    PAGE_URL="http://127.0.0.1:$port/"
}

stop_page_server() {
    kill "$PAGE_SERVER" 2>/dev/null || true
    rm -f "$PAGE_SERVER_LOG"
}

# url_encoded TEXT: TEXT for an address's query, every reserved character escaped.
url_encoded() {
    python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], safe=""))' "$1"
}
