#!/usr/bin/env bash
# --help: a program prints the usage (the programs, their keys, the
# settings) and ends with 0; any other argument is an error with status 2;
# ./demo --help prints the same usage at once, without building.
set -uo pipefail
BUILD="$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
fail() { echo "FAIL: $*"; exit 1; }

for flag in --help -h; do
    out="$(env -u DISPLAY DEMO_HOST=headless "$BUILD/bin/pcxshow" "$flag" 2>&1)"; status=$?
    [ "$status" -eq 0 ] || fail "pcxshow $flag ended with $status: $out"
    for word in tilespin "keypad 5" Pause DEMO_KEYMAP DEMO_SCREENSHOTS settings.ini; do
        grep -qF -- "$word" <<<"$out" || fail "pcxshow $flag does not mention '$word'"
    done
done

out="$(DEMO_HOST=headless "$BUILD/bin/pcxshow" --fast 2>&1)"; status=$?
[ "$status" -eq 2 ] || fail "pcxshow --fast ended with $status, expected 2"
grep -qF "takes no arguments, not '--fast'" <<<"$out" || fail "pcxshow --fast said: $out"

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
echo "help: pcxshow --help and -h print the usage, --fast is refused (2), ./demo --help prints it without building"
