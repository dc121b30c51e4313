# Sourced by the scripted tests. A test that cannot run here skips with
# status 77, which ctest reports as skipped (and ./check counts as a
# failure: it installs everything the tests need).
# skip WHY: skips the test.
skip() {
    echo "SKIP: $*"
    exit 77
}

# need_tools TOOL...: skips the test unless every TOOL is on PATH.
need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is not installed (./check installs it)"
    done
}
