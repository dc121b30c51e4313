# Sourced by the window tests (and scripts/window_cpu.sh). start_xvfb
# [TOOL...]: skips the test (lib/skip.sh) when Xvfb, xdotool or a named tool is missing,
# otherwise starts a virtual X display for it (DISPLAY set; XVFB is its
# process, stopped on exit) with the screen XVFB_SCREEN (default 1280x1024x24).
source "$(dirname "${BASH_SOURCE[0]}")/skip.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"
start_xvfb() {
    need_tools Xvfb xdotool "$@"
    DISPLAY_NUMBER=$((90 + RANDOM % 400))
    Xvfb ":$DISPLAY_NUMBER" -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp >/dev/null 2>&1 &
    XVFB=$!
    trap 'kill $XVFB 2>/dev/null || true' EXIT
    export DISPLAY=":$DISPLAY_NUMBER"
    wait_for 20 display_answers || { echo "FAIL: the virtual display did not start"; exit 1; }
}
display_answers() { xdotool getdisplaygeometry >/dev/null 2>&1; }
