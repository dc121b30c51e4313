#!/usr/bin/env bash
# The run's time in the window, on a virtual X display, with real X key
# events: Ctrl+F1 rewinds (a second a step; a frame a step while paused),
# Ctrl+F6 loads the state Ctrl+F5 saved, Ctrl+F3 switches the speed profile,
# Ctrl+Shift+F7 ends the key log and starts one of its own. After each, the
# run goes on as the replay of its key log: the window's recording
# (DEMO_RECORD) equals the headless replay of the log it leaves, frame for
# frame with their times. No window key reaches the PC. Every wait is on
# what the run tells (its log, its messages), never on a time.
set -euo pipefail
BUILD="$1"
source "$(dirname "$0")/lib/xvfb.sh"
start_xvfb
kept_scratch
cd "$BUILD/data"

# window NAME [SETTING=VALUE...]: PROGRAM (intro unless set) in the window,
# its log NAME.log, its recording NAME.webp (unless RECORD is empty), what it
# says NAME.err.
PROGRAM=intro
RECORD=1
window() {
    local name="$1"
    shift
    local record="DEMO_RECORD=$scratch/$name.webp"
    [ -n "$RECORD" ] || record="DEMO_RECORDINGS=$scratch"
    env DEMO_HOST=window DEMO_SCALE=1 DEMO_HINTS=0 SDL_VIDEODRIVER=x11 DEMO_SCREENSHOTS="$scratch" \
        DEMO_RECORDINGS="$scratch" DEMO_KEYLOG="$scratch/$name.log" "$record" "$@" \
        "$BUILD/bin/$PROGRAM" 2>"$scratch/$name.err" &
    RUN=$!
    restarted "$name" 0
}
logged() { grep -qE -- "$2" "$1"; }
said_times() { grep -c -- "$2" "$scratch/$1.err" || true; }
said_more() { [ "$(said_times "$1" "$2")" -gt "$3" ]; }
# restarted NAME STARTS: the run has said it began its recording more than
# STARTS times (a rewind or a load restarts it: once a start), and WINDOW is
# its window (X may give it the id of the window before).
START="^recording to"  # what a run says as it starts
restarted() {
    wait_for 30 said_more "$1" "$START" "$2" || fail "$1: no start after $2"
    wait_for 30 one_window || fail "$1: the window before stays on after the start"
    WINDOW="$(cat "$scratch/windows")"
    xdotool windowfocus --sync "$WINDOW" >/dev/null 2>&1 || true
}
# The display shows one window of the run: the one before a restart is gone.
one_window() {
    xdotool search --name 'kavdemos: ' >"$scratch/windows" 2>/dev/null && [ "$(wc -l <"$scratch/windows")" -eq 1 ]
}
# Keys go through the X server's test extension to the window given the
# focus: keys sent to a window as events of their own may be lost while a
# new window starts.
tap() { xdotool key "$@" 2>/dev/null || true; }  # a window may close under it
# hold KEY NAME [LOG]: KEY is held until the log (NAME.log unless named) has
# taken it, then let go until the log has the release.
hold() {
    local log="${3:-$scratch/$NAME.log}"
    xdotool keydown "$1"
    wait_for 20 logged "$log" ":[+]$2\$" || fail "$NAME: $2 was not taken"
    xdotool keyup "$1"
    wait_for 20 logged "$log" ":-$2\$" || fail "$NAME: the release of $2 was not taken"
}
# ended [LOG]: Ctrl+F4 ends the run with 130; no window key reached the PC;
# the recording is the headless replay of the log (NAME.log unless named).
ended() {
    tap ctrl+F4
    local status=0 log="${1:-$scratch/$NAME.log}"
    timeout 30 tail --pid="$RUN" -f /dev/null || fail "$NAME: Ctrl+F4 did not end the run"
    wait "$RUN" || status=$?
    [ "$status" -eq 130 ] || fail "$NAME ended with $status, expected 130 (Ctrl+F4)"
    if grep -qE ':[+-](f1|f2|f3|f4|f5|f6|f7|pause)$' "$log"; then
        fail "$NAME: a key of the window reached the PC: $(cat "$log")"
    fi
    DEMO_HOST=headless DEMO_KEYS="@$log" DEMO_TIMEOUT=600000 DEMO_RECORD="$scratch/$NAME.replay.webp" \
        "$BUILD/bin/$PROGRAM" >/dev/null 2>"$scratch/$NAME.replay.err" || true
    cmp -s "$scratch/$NAME.webp" "$scratch/$NAME.replay.webp" || fail "$NAME: the recording is not its log's replay"
}
# after MS: the lines of standard input whose time is past MS.
after() { awk -F: -v t="$1" '$1 ~ /^[0-9.]+$/ && $1 + 0 > t + 0'; }
# rewound NAME: the machine times (ms) the run said it went back to, one a line.
rewound() { sed -n 's/^rewind: back to \([0-9.]*\) ms.*/\1/p' "$scratch/$1.err"; }

# A second back a step: the log is cut back to the rewind's moment, and the
# run goes on from there.
NAME=step
window step DEMO_SNAPSHOTS="$(machine_ticks "$scratch")"
hold Right right
machine_runs "$scratch" 2000 || fail "the machine's clock stands still"
tap ctrl+F3
wait_for 20 logged "$scratch/step.log" ':speed=486isa$' || fail "Ctrl+F3 switched no speed: $(cat "$scratch/step.log")"
hold Down down
tap ctrl+F1
restarted step 1
back="$(rewound step | tail -1)"
hold Up up
# Past the rewind's moment the log has only what came after the rewind.
if after "$back" <"$scratch/step.log" | grep -vqE ':([+-](up|ctrl)|skip=[0-9]+)$'; then
    fail "the log kept what came after the rewind's moment $back ms: $(cat "$scratch/step.log")"
fi
ended

# A frame back a step while paused: each step lands on the frame before,
# the run stays paused, and its log is the log of the pause cut back there.
NAME=frames
window frames
hold Right right
tap Pause
wait_for 20 said_more frames "^paused" 0 || fail "Pause paused nothing"
cp "$scratch/frames.log" "$scratch/frames.paused"
for steps in 1 2 3; do
    tap ctrl+F1
    restarted frames "$steps"
    wait_for 30 said_more frames "^paused" "$steps" || fail "the run did not stay paused after a frame back"
done
rewound frames | awk 'NR > 1 && !($1 < last && last - $1 < 14.3 && last - $1 > 14.2) { exit 1 } { last = $1 }' ||
    fail "the steps were not a frame each: $(rewound frames)"
landed="$(rewound frames | tail -1)"
diff <(awk -F: -v t="$landed" '$1 !~ /^[0-9.]+$/ || $1 + 0 <= t + 0' "$scratch/frames.paused") "$scratch/frames.log" \
    >/dev/null || fail "three frames back, the log is not the paused run's up to $landed ms"
tap space  # goes on; the pause takes the key
hold Left left
ended

# Ctrl+F5 saves, Ctrl+F6 loads: the run goes on from the saved moment.
NAME=load
window load
hold Right right
tap ctrl+F5
wait_for 20 said_more load "state saved" 0 || fail "Ctrl+F5 saved no state"
saved="$(sed -n 's/^time //p' "$scratch/intro.state")"
hold Down down
tap ctrl+F6
restarted load 1
hold Up up
if grep -q ':[+-]down$' "$scratch/load.log"; then fail "the loaded run kept a key taken after the saved moment"; fi
ended

# Ctrl+Shift+F7 ends the key log being written (DEMO_KEYLOG's), and again
# starts one of its own, which begins with the run's start.
NAME=own
window own
hold Right right
tap ctrl+shift+F7
wait_for 20 said_more own "^key log saved: " 0 || fail "Ctrl+Shift+F7 ended no key log"
cp "$scratch/own.log" "$scratch/own.ended"
tap ctrl+shift+F7
wait_for 20 said_more own "^key log: " 0 || fail "Ctrl+Shift+F7 again started no key log"
own="$(sed -n 's/^key log: \(.*\) (Ctrl+Shift+F7 ends it)$/\1/p' "$scratch/own.err")"
hold Left left "$own"
cmp -s "$scratch/own.log" "$scratch/own.ended" || fail "DEMO_KEYLOG's log went on after Ctrl+Shift+F7 ended it"
[ "$(head -c "$(stat -c %s "$scratch/own.ended")" "$own")" = "$(cat "$scratch/own.ended")" ] ||
    fail "the key log of its own does not begin with the run's start"
ended "$own"
# Checkpoints: a run started again on a state forks them as it replays (a
# run that records makes none); the next rewind goes on from one, in
# another process, its window its own, the one the shell waits for ending
# with the run's status. The pictures at every quarter second of machine
# time are those of the headless replay of the log.
NAME=held
mkdir "$scratch/held-ticks" "$scratch/held-replay"
START="arrows walk"  # intro's hint, as every start of its window shows it
RECORD=
window held DEMO_HINTS=1 DEMO_SNAPSHOTS="$(machine_ticks "$scratch/held-ticks")"
hold Right right
machine_runs "$scratch/held-ticks" 5000 || fail "held: the machine's clock stands still"
tap ctrl+F1
restarted held 1
machine_runs "$scratch/held-ticks" 1000 || fail "held: the restarted run's clock stands still"
tap ctrl+F1
restarted held 2
[ "$(xdotool getwindowpid "$WINDOW")" != "$RUN" ] || fail "held: the second rewind did not go on from a checkpoint"
checkpoints="$(pgrep -P "$RUN" | tr '\n' ' ')"
machine_runs "$scratch/held-ticks" 500 || fail "held: the run from the checkpoint stands still"
hold Up up
tap ctrl+F4
status=0
timeout 30 tail --pid="$RUN" -f /dev/null || fail "held: Ctrl+F4 did not end the run"
wait "$RUN" || status=$?
[ "$status" -eq 130 ] || fail "held ended with $status, expected 130 (Ctrl+F4)"
for pid in $checkpoints; do wait_for 10 gone "$pid" || fail "held: checkpoint $pid outlived the run"; done
DEMO_HOST=headless DEMO_KEYS="@$scratch/held.log" DEMO_SNAPSHOTS="$(machine_ticks "$scratch/held-replay")" \
    "$BUILD/bin/intro" >/dev/null 2>&1 || true
stop="$(sed -n 's/^\([0-9.]*\):stop$/\1/p' "$scratch/held.log")"
compared=0
for tick in "$scratch"/held-replay/tick-*.png; do
    ms="$(basename "$tick" .png)"
    ms="${ms#tick-}"
    awk -v a="$ms" -v b="$stop" 'BEGIN { exit !(a + 0 < b + 0) }' || continue
    cmp -s "$tick" "$scratch/held-ticks/tick-$ms.png" || fail "held: the picture at $ms ms is not the replay's"
    compared=$((compared + 1))
done
[ "$compared" -gt 20 ] || fail "held: only $compared pictures to compare"
START="^recording to"
RECORD=1

# The show's window: saved, rewound and loaded, the show goes on as the
# replay of its log, the programs' lines in it as they took them.
NAME=show
PROGRAM=kavdemo
mkdir "$scratch/show-ticks"
window show DEMO_SNAPSHOTS="$(machine_ticks "$scratch/show-ticks")"
# Space ends pcxshow: on to intro (its release may come to the show's
# runner, which takes the keys its programs did not, after them).
xdotool keydown space
wait_for 20 logged "$scratch/show.log" ':[+]space$' || fail "show: space was not taken"
xdotool keyup space
# Right may come while pcxshow ends and intro starts, when no program takes
# it (the runner keeps such a key for after the next program): it is pressed
# again until intro has it.
for _ in $(seq 10); do
    xdotool keydown Right
    wait_for 2 logged "$scratch/show.log" ':[+]right$' && break
    xdotool keyup Right
done
xdotool keyup Right
wait_for 20 logged "$scratch/show.log" ':-right$' || fail "show: right was not taken"
machine_runs "$scratch/show-ticks" 2500 || fail "the show's clock stands still"
tap ctrl+F5
wait_for 20 said_more show "state saved" 0 || fail "Ctrl+F5 saved no state of the show"
head -2 "$scratch/kavdemo.state" | grep -qx 'program kavdemo' || fail "the show's state is not the show's"
hold Up up
tap ctrl+F1
restarted show 1
# Keys wait until the show is back in real time: one the window takes while
# the show replays goes to whichever program then runs.
machine_runs "$scratch/show-ticks" 500 || fail "the rewound show's clock stands still"
hold Left left
tap ctrl+F6
restarted show 2
machine_runs "$scratch/show-ticks" 500 || fail "the loaded show's clock stands still"
hold Down down
if grep -q ':[+-]left$' "$scratch/show.log"; then fail "the show loaded kept a key taken after the saved moment"; fi
ended

echo "rewind: a second back to ${back} ms, three frames back to ${landed} ms while paused, a load at ${saved} ns," \
    "$compared pictures of a run gone on from a checkpoint; speeds, key logs of its own and the show's window replay exactly"
