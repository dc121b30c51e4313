#!/usr/bin/env bash
# --help: a program prints the usage (the programs, their keys, the
# settings, the exit statuses) and ends with 0; any other argument, or a bad
# setting, is an error with status 64 in every program and kavdemo, a status
# no program ends with for what happened in its run; ./demo --help prints the
# same usage at once, without building.
set -uo pipefail
BUILD="$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
fail() { echo "FAIL: $*"; exit 1; }

for flag in --help -h; do
    out="$(env -u DISPLAY DEMO_HOST=headless "$BUILD/bin/pcxshow" "$flag" 2>&1)"; status=$?
    [ "$status" -eq 0 ] || fail "pcxshow $flag ended with $status: $out"
    for word in tilespin "keypad 5" Pause DEMO_KEYMAP DEMO_SCREENSHOTS settings.ini "Exit statuses"; do
        grep -qF -- "$word" <<<"$out" || fail "pcxshow $flag does not mention '$word'"
    done
done

for program in pcxshow tileroll tilespin intro fieldwalk brawl; do
    out="$(cd "$BUILD/data" && DEMO_HOST=headless "$BUILD/bin/$program" --fast 2>&1)"; status=$?
    [ "$status" -eq 64 ] || fail "$program --fast ended with $status, expected 64"
    grep -qF "takes no arguments, not '--fast'" <<<"$out" || fail "$program --fast said: $out"
    out="$(cd "$BUILD/data" && DEMO_HOST=headless DEMO_SPEED=fast "$BUILD/bin/$program" 2>&1)"; status=$?
    [ "$status" -eq 64 ] || fail "$program with DEMO_SPEED=fast ended with $status, expected 64: $out"
done
out="$(DEMO_HOST=headless "$BUILD/bin/kavdemo" --help 2>&1)"; status=$?
[ "$status" -eq 0 ] && grep -qF "Exit statuses" <<<"$out" || fail "kavdemo --help ended with $status: $out"
out="$(DEMO_HOST=headless "$BUILD/bin/kavdemo" A.BAT B.BAT 2>&1)"; status=$?
[ "$status" -eq 64 ] || fail "kavdemo A.BAT B.BAT ended with $status, expected 64"
out="$(DEMO_HOST=headless DEMO_SPEED=fast "$BUILD/bin/kavdemo" 2>&1)"; status=$?
[ "$status" -eq 64 ] || fail "kavdemo with DEMO_SPEED=fast ended with $status, expected 64: $out"

# ./demo --help from a folder with no build: nothing is configured or built.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp "$ROOT/demo" "$scratch/"
mkdir -p "$scratch/scripts" "$scratch/platform/host"
cp "$ROOT/scripts/setup.sh" "$scratch/scripts/"
cp "$ROOT/platform/host/usage.txt" "$scratch/platform/host/"
out="$(cd "$scratch" && timeout 20 ./demo --help 2>&1)"; status=$?
[ "$status" -eq 0 ] || fail "./demo --help ended with $status: $out"
[ ! -e "$scratch/build" ] || fail "./demo --help made a build folder"
grep -qF "Usage: ./demo [PROGRAM...]" <<<"$out" || fail "./demo --help: $out"
programs_usage="$("$BUILD/bin/pcxshow" --help | tail -n +4)"
grep -qF -- "$programs_usage" <<<"$out" || fail "./demo --help does not print the programs' usage"
echo "help: pcxshow --help and -h print the usage, --fast and a bad setting are refused (64) by every program and kavdemo, ./demo --help prints it without building"
