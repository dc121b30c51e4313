# Sourced by the scripted tests: waiting on what a program does, never for a
# fixed time.
#
# wait_for SECONDS COMMAND...: runs COMMAND until it succeeds; fails (status
# 1) when it has not within SECONDS of real time, however loaded the machine.
wait_for() {
    local deadline=$(($(date +%s%N) + $1 * 1000000000))
    shift
    until "$@"; do
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# gone PID: the process PID has ended.
gone() { ! kill -0 "$1" 2>/dev/null; }

# keys_handled WINDOW LOG: every key sent to WINDOW so far has been handled.
# F12 (a host key: a screenshot, nothing reaches the PC) is sent after them,
# and the window handles its keys in order: once LOG tells of one more
# screenshot, the keys before it were taken.
keys_handled() {
    local before
    before="$(grep -c "screenshot saved" "$2" || true)"
    xdotool key --window "$1" F12
    wait_for 20 screenshots_told "$2" "$before"
}
screenshots_told() { [ "$(grep -c "screenshot saved" "$1" || true)" -gt "$2" ]; }

# The machine's clock, seen from outside: machine_ticks DIR is a
# DEMO_SNAPSHOTS value that leaves DIR/tick-MS.png at every 250 ms of machine
# time up to a minute; machine_ms DIR is the latest tick taken (0 before the
# first), and machine_runs DIR MS waits until MS more have passed.
machine_ticks() {
    local ms
    for ms in $(seq 250 250 60000); do printf '%s:%s/tick-%s.png ' "$ms" "$1" "$ms"; done
}
machine_ms() {
    local latest
    latest="$(find "$1" -maxdepth 1 -name 'tick-*.png' -printf '%f\n' | sed 's/^tick-\([0-9]*\)\.png$/\1/' | sort -n | tail -1)"
    echo "${latest:-0}"
}
machine_runs() {
    local target=$(($(machine_ms "$1") + $2))
    target=$(((target + 249) / 250 * 250))
    wait_for 60 test -e "$1/tick-$target.png"
}
