# Sourced by scripts/bench.sh and scripts/timeline_bench.sh (ROOT set): the
# rows of goals they print, the timing of whole processes, and the whole
# show's key script.

# goal_line WHAT REACHED LIMIT [>=]: a goal as the benchmarks print theirs:
# seconds at most (the default), or a multiple at least (>=).
goal_line() {
    local op="${4:-<=}" met
    met=$( [ "$(echo "$2 $op $3" | bc)" = 1 ] && echo met || echo "NOT MET")
    if [ "$op" = "<=" ]; then printf '%-64s %11.3fs   <= %10.3fs    %s\n' "$1" "$2" "$3" "$met"
    else printf '%-64s %11.1fx   >= %10.1fx    %s\n' "$1" "$2" "$3" "$met"; fi
}

# best_of_three SETTING... COMMAND: the least wall seconds of three runs in
# the build's data folder, into $best.
best_of_three() {
    best=""
    local start wall
    for _ in 1 2 3; do
        start=$(date +%s.%N)
        (cd "$ROOT/build/data" && env "$@" >/dev/null 2>&1) || true
        wall=$(echo "$(date +%s.%N) - $start" | bc)
        if [ -z "$best" ] || [ "$(echo "$wall < $best" | bc)" = 1 ]; then best=$wall; fi
    done
}

# The show's key script of its test: every program of the batch file, to brawl's end.
walk() {  # walk FROM KEY MS KEY MS ...: each key held MS, 20 ms apart
    local from=$1; shift
    while [ $# -gt 0 ]; do printf '%s:+%s %s:-%s ' "$from" "$1" $((from + $2)) "$1"; from=$((from + $2 + 20)); shift 2; done
}
show_keys="2000:space $(walk 2110 right 600 up 400)$(walk 4712 down 700 left 680 up 1180 right 580 kp8 60 kp6 1400 kp8 680 kp6 480 kp8 2000)$(walk 13000 kp5 600 kp4 600)14500:esc $(walk 15000 kp5 600 kp6 600)16500:esc 18500:b"
