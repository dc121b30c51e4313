# Sourced by the window tests (and scripts/window_cpu.sh). start_xvfb
# [TOOL...]: skips the test (lib/skip.sh) when Xvfb, xdotool or a named tool is missing,
# otherwise starts a virtual X display for it (DISPLAY set; XVFB is its
# process, stopped on exit) with the screen XVFB_SCREEN (default 1280x1024x24).
# Called again, it starts another (the one before is the caller's to stop).
source "$(dirname "${BASH_SOURCE[0]}")/skip.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"
start_xvfb() {
    need_tools Xvfb xdotool "$@"
    # The server picks a display number no other server holds and writes it
    # to the pipe, so that tests run at once never meet on one display.
    local number
    number="$(mktemp)"
    Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$number" >/dev/null 2>&1 &
    XVFB=$!
    trap 'kill $XVFB 2>/dev/null || true' EXIT
    wait_for 20 display_numbered "$number" || { echo "FAIL: the virtual display did not start"; exit 1; }
    DISPLAY_NUMBER="$(tr -d '\n' <"$number")"
    rm -f "$number"
    export DISPLAY=":$DISPLAY_NUMBER"
    wait_for 20 display_answers || { echo "FAIL: the virtual display did not start"; exit 1; }
}
display_numbered() { [ -s "$1" ]; }
display_answers() { xdotool getdisplaygeometry >/dev/null 2>&1; }

# window_program_scratch: OUT, a folder of the test's own, and RUN, the pid
# of the program under test once it is set. On exit the program goes before
# its display (one whose X server goes first may not end), then the display
# and the folder.
window_program_scratch() {
    OUT="$(mktemp -d)"
    RUN=
    trap '[ -z "$RUN" ] || { kill $RUN; wait $RUN; } 2>/dev/null; kill $XVFB 2>/dev/null; rm -rf "$OUT"' EXIT
}

# kept_scratch: `scratch`, a folder for the runs' files, removed on exit with
# the display unless KEEP is set (to look at what a failing run left), and
# fail, which shows the runs' .err files.
kept_scratch() {
    scratch="$(mktemp -d)"
    trap 'kill $XVFB 2>/dev/null || true; [ -n "${KEEP:-}" ] || rm -rf "$scratch"' EXIT
    fail() { echo "FAIL: $*"; cat "$scratch"/*.err 2>/dev/null || true; exit 1; }
}
