# Sourced by the window tests (and scripts/window_cpu.sh). start_xvfb
# [TOOL...]: skips the test when Xvfb, xdotool or a named tool is missing,
# otherwise starts a virtual X display for it (DISPLAY set; XVFB is its
# process, stopped on exit) with the screen XVFB_SCREEN (default 1280x1024x24).
# Called again, it starts another (the one before is the caller's to stop).
start_xvfb() {
    for tool in Xvfb xdotool "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed (./check installs it)"
            exit 0
        fi
    done
    # The server picks a display number no other server holds and writes it
    # to the pipe, so that tests run at once never meet on one display.
    local number
    number="$(mktemp)"
    Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$number" >/dev/null 2>&1 &
    XVFB=$!
    trap 'kill $XVFB 2>/dev/null || true' EXIT
    for _ in $(seq 100); do [ -s "$number" ] && break; sleep 0.1; done
    DISPLAY_NUMBER="$(tr -d '\n' <"$number")"
    rm -f "$number"
    export DISPLAY=":$DISPLAY_NUMBER"
    for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
}
