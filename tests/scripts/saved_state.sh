#!/usr/bin/env bash
# Saved states. A bad state file is refused with a message (exit status 64, as every bad setting).
# In the window on a virtual X display: Ctrl+F5 saves intro's state and
# Ctrl+F4 ends the run, neither reaching the PC; the state loaded in a window
# (DEMO_LOAD: replayed to its time in virtual time, then on in real time)
# records what the headless replay of its run's key log records.
set -euo pipefail
BUILD="$1"
source "$(dirname "$0")/lib/xvfb.sh"
start_xvfb
kept_scratch
cd "$BUILD/data"

good="kavdemos state 1\nprogram intro\nspeed 486\ntime 3000000000\nclock=767750400\n1000:+right\n1500:-right\n"
while IFS='|' read -r content message; do
    printf "$content" >"$scratch/bad.state"
    status=0
    DEMO_HOST=headless DEMO_LOAD="$scratch/bad.state" "$BUILD/bin/intro" >/dev/null 2>"$scratch/bad.out" || status=$?
    [ "$status" -eq 64 ] || fail "a state '$content' was not refused (status $status)"
    grep -qF "$message" "$scratch/bad.out" || fail "state '$content': no '$message' in: $(cat "$scratch/bad.out")"
done <<'CASES'
GIF89a|not a saved state
kavdemos state 9\nprogram intro\n|of another version
kavdemos state 1\nspeed 486\n|no 'program' line
kavdemos state 1\nprogram intro\nspeed 586\ntime 1\nclock=1\n|speed '586'
kavdemos state 1\nprogram intro\nspeed 486\ntime soon\nclock=1\n|time 'soon'
kavdemos state 1\nprogram intro\nspeed 486\ntime 1000\n5:+right\n|no clock= line
kavdemos state 1\nprogram intro\nspeed 486\ntime 1000\nclock=1\n5:+f13\n|unknown key 'f13'
kavdemos state 1\nprogram intro\nspeed 486\ntime 1000\nclock=1\n5:+right\n|goes on past its time
kavdemos state 1\nprogram tilespin\nspeed 486\ntime 1000\nclock=1\n|is of tilespin, not of intro
CASES
printf "$good" >"$scratch/good.state"
DEMO_HOST=headless DEMO_LOAD="$scratch/good.state" DEMO_TIMEOUT=3500 "$BUILD/bin/intro" >/dev/null 2>&1 ||
    [ $? -eq 124 ] || fail "a good state did not load"

# window NAME [SETTING=VALUE...]: intro in the window, its log NAME.log, its recording NAME.webp.
window() {
    local name="$1"
    shift
    env DEMO_HOST=window DEMO_SCALE=1 SDL_VIDEODRIVER=x11 DEMO_SCREENSHOTS="$scratch" DEMO_KEYLOG="$scratch/$name.log" \
        DEMO_RECORD="$scratch/$name.webp" "$@" "$BUILD/bin/intro" 2>"$scratch/$name.err" &
    RUN=$!
    WINDOW="$(timeout 20 xdotool search --sync --name 'kavdemos: intro' | head -1)"
}
# ended NAME: Ctrl+F4 ends the run with status 130, and no window key reached the PC.
ended() {
    xdotool key --window "$WINDOW" ctrl+F4 2>/dev/null || true  # the window may close before the key is up
    local status=0
    timeout 20 tail --pid="$RUN" -f /dev/null || fail "Ctrl+F4 did not end the run"
    wait "$RUN" || status=$?
    [ "$status" -eq 130 ] || fail "$1 ended with $status, expected 130 (Ctrl+F4)"
    if grep -qE ':[+-](f4|f5|f6)$' "$scratch/$1.log"; then fail "a key of the window reached the PC: $(cat "$scratch/$1.log")"; fi
}

window saving
sleep 1.2
xdotool keydown --window "$WINDOW" Right; sleep 0.5; xdotool keyup --window "$WINDOW" Right
xdotool key --window "$WINDOW" ctrl+F5
for _ in $(seq 50); do [ -s "$scratch/intro.state" ] && break; sleep 0.1; done
head -1 "$scratch/intro.state" | grep -qx 'kavdemos state 1' || fail "Ctrl+F5 saved no state"
grep -q ':-right$' "$scratch/intro.state" || fail "the state lacks the release taken before it: $(cat "$scratch/intro.state")"
saved_ns="$(sed -n 's/^time //p' "$scratch/intro.state")"
sleep 0.3
ended saving

# The state loaded in the window: replayed to its time, then on in real time.
window loaded DEMO_LOAD="$scratch/intro.state"
sleep 0.8
xdotool keydown --window "$WINDOW" Up; sleep 0.4; xdotool keyup --window "$WINDOW" Up
sleep 0.3
ended loaded
grep -q ':+up$' "$scratch/loaded.log" || fail "the loaded run's log lacks the key pressed after the load"
# The loaded run is the replay of its log, from the start.
DEMO_HOST=headless DEMO_KEYS="@$scratch/loaded.log" DEMO_RECORD="$scratch/replay.webp" "$BUILD/bin/intro" \
    >/dev/null 2>"$scratch/replay.err" || true
cmp -s "$scratch/loaded.webp" "$scratch/replay.webp" || fail "the loaded run's recording is not its log's replay"
echo "saved states: bad files refused; Ctrl+F5 saved at ${saved_ns} ns, the state loaded in the window replays exactly, Ctrl+F4 ended"
