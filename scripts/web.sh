#!/usr/bin/env bash
# scripts/web.sh build: builds the page and the programs as WebAssembly
# modules into build-web/site (through emscripten's CMake toolchain file), with
# the data files of the native tree, which it builds first (build/data), and
# the list's pictures of the programs, which the native programs take.
# scripts/web.sh serve [PORT]: builds, then serves build-web/site on
# 127.0.0.1 (scripts/web_server.mjs: the gzipped files with their encoding;
# port 8000 unless given) and prints the address.
source "$(dirname "$0")/setup.sh"

# Debian's node-acorn, which emscripten's optimiser needs, lives where only
# Debian's own Node.js looks.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
WEB_BUILD_LOG="$ROOT/build-web/web-build.log"
# Binaryen's optimiser (Asyncify's pass among them) takes every core unless told.
export BINARYEN_CORES="${BINARYEN_CORES:-$JOBS}"

NATIVE_PROGRAMS="$(cd "$ROOT/programs" && for d in */; do [ -f "$d/CMakeLists.txt" ] && printf '%s ' "${d%/}"; done)"

build_web() {
    need_packages "${BUILD_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
    mkdir -p "$ROOT/build-web"
    : >"$WEB_BUILD_LOG"
    local toolchain
    toolchain="$(dirname "$(readlink -f "$(command -v emcc)")")/cmake/Modules/Platform/Emscripten.cmake"
    if ! { [ -f "$ROOT/build/CMakeCache.txt" ] || cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo; } \
            >>"$WEB_BUILD_LOG" 2>&1 ||
       ! cmake --build "$ROOT/build" -j "$JOBS" --target data textfont kavdemo $NATIVE_PROGRAMS >>"$WEB_BUILD_LOG" 2>&1 ||
       ! cmake -S "$ROOT" -B "$ROOT/build-web" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
            -DDEMO_WEB_DATA="$ROOT/build/data" -DDEMO_WEB_TEXTFONT="$ROOT/build/bin/textfont" \
            -DDEMO_WEB_NATIVE_BIN="$ROOT/build/bin" \
            >>"$WEB_BUILD_LOG" 2>&1 ||
       ! cmake --build "$ROOT/build-web" -j "$JOBS" >>"$WEB_BUILD_LOG" 2>&1; then
        echo "web: the build failed; the last lines of $WEB_BUILD_LOG:" >&2
        tail -n 25 "$WEB_BUILD_LOG" >&2
        exit 1
    fi
}

case "${1:-}" in
    build)
        build_web
        ;;
    serve)
        PORT="${2:-8000}"
        echo "web: building the page into build-web/site (log: $WEB_BUILD_LOG)"
        build_web
        echo "web: open http://127.0.0.1:$PORT/ (Ctrl+C stops the server)"
        exec node "$ROOT/scripts/web_server.mjs" "$ROOT/build-web/site" "$PORT" >/dev/null
        ;;
    *)
        echo "usage: scripts/web.sh build | serve [PORT]" >&2
        exit 2
        ;;
esac
