#!/usr/bin/env bash
# A saved state loaded at several points of each program and of the show
# (headless): the loaded run shows the pictures of a straight run of the
# same keys at the same times after its moment (snapshots), and logs those
# keys again line for line.
# The states are cut from a key log at their moments, as the window's
# Ctrl+F5 and Ctrl+F1 cut it, with speed switches (T:speed=NAME) among the keys.
set -euo pipefail
BUILD="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
show_keys="$(tr '\n' ' ' <"$(dirname "$0")/lib/show.keys")"
cd "$BUILD/data"

# The log's lines up to MS (its clock= line kept).
cut_log() { awk -F: -v t="$1" '$1 !~ /^[0-9.]+$/ || $1 + 0 <= t + 0' "$2"; }

checked=0
while IFS="|" read -r program keys points; do
    # The program's log of a straight run of the keys.
    DEMO_HOST=headless DEMO_KEYS="$keys" DEMO_KEYLOG="$scratch/$program.log" DEMO_TIMEOUT=30000 \
        "$BUILD/bin/$program" >/dev/null 2>&1 || true
    for ms in ${points//,/ }; do
        end=$((ms + 700))
        cut_log "$ms" "$scratch/$program.log" >"$scratch/cut.log"
        { printf 'kavdemos state 1\nprogram %s\nspeed 486\ntime %s000000\n' "$program" "$ms"; cat "$scratch/cut.log"; } \
            >"$scratch/point.state"
        for run in straight loaded; do
            shots=""
            for after in 1 300 699; do shots="$shots $((ms + after)):$scratch/$run-$after.png"; done
            setting="DEMO_KEYS=@$scratch/cut.log"
            [ "$run" = straight ] || setting="DEMO_LOAD=$scratch/point.state"
            env DEMO_HOST=headless "$setting" DEMO_TIMEOUT="$end" DEMO_SNAPSHOTS="$shots" DEMO_KEYLOG="$scratch/$run.log" \
                "$BUILD/bin/$program" >/dev/null 2>"$scratch/$run.err" || true
        done
        for after in 1 300 699; do
            [ -s "$scratch/loaded-$after.png" ] || fail "$program loaded at $ms ms showed nothing: $(cat "$scratch/loaded.err")"
            cmp -s "$scratch/straight-$after.png" "$scratch/loaded-$after.png" ||
                fail "$program loaded at $ms ms: $after ms on, not the straight run's picture"
        done
        cmp -s "$scratch/straight.log" "$scratch/loaded.log" ||
            fail "$program loaded at $ms ms did not log the straight run's keys: $(diff "$scratch/straight.log" "$scratch/loaded.log")"
        checked=$((checked + 1))
    done
done <<CASES
pcxshow|500:speed=386 1200:speed=unlimited 3000:space|400,1500
tilespin|100:+kp5 1500:-kp5 1600:speed=386 1600:+kp4 2200:-kp4 2300:+kp6 2800:-kp6 3300:esc|1000,1800,2600
tileroll|100:+kp5 1500:-kp5 1600:+kp4 2200:speed=486isa 2200:-kp4 2300:+kp6 2800:-kp6 3300:esc|1000,2000,2600
fieldwalk|500:+right 1500:-right 1600:speed=unlimited 1600:+up 2600:-up|800,2000,2700
intro|500:+right 1500:-right 1600:+down 2000:speed=386 2600:-down|800,2000,2700
kavdemo|$show_keys|3000,9000,14000,19000
CASES
echo "load points: $checked states of the programs and the show load to their straight runs' frames and keys"
