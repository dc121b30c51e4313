# Sourced by ./demo and ./check: installs what is missing, then configures
# and builds into build/ (and the data files into build/data/).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

# need_packages PKG...: install the Debian packages that are not installed.
need_packages() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    else
        echo "These Debian packages are missing. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
}

BUILD_PACKAGES=(g++ make cmake pkg-config libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core libpng-dev
                xfonts-terminus-dos libwebp-dev)
# The install test validates the desktop entry, the metainfo and the manual pages.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev chromium desktop-file-utils appstream groff-base)
# The fuzzing tree (scripts/fuzz.sh): clang with libFuzzer and the sanitizers' runtimes.
FUZZ_PACKAGES=(clang libclang-rt-dev)
# The web build (scripts/web.sh, build-web/): emscripten with acorn for its
# optimiser, brotli for the site's compressed copies; the browser test drives
# Debian's Chromium headless.
WEB_PACKAGES=(emscripten node-acorn brotli)

# build_tree DIR [CMAKE ARGS...]: configure and build everything into DIR.
build_tree() {
    local dir="$1"
    shift
    cmake -S "$ROOT" -B "$ROOT/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$ROOT/$dir" -j "$JOBS"
}
