#!/usr/bin/env bash
# ./demo takes the settings the programs take (scripts/settings.sh reads a
# program's --settings), however the settings file is written: the cases
# where a second reading of the file disagreed with the programs'.
set -uo pipefail
BUILD="$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
fail() { echo "FAIL: $*"; exit 1; }
source "$ROOT/scripts/settings.sh"

config="$(mktemp -d)"
trap 'rm -rf "$config"' EXIT
mkdir -p "$config/kavdemos"
file="$config/kavdemos/settings.ini"

# file text | DEMO_HOST ("-": unset) | host ./demo takes | its origin | recordings given?
cases=(
    'host = headless ; no window\n|-|headless|'"$file"':1|no'
    'host = headless \n|-|headless|'"$file"':1|no'
    'host = headless\r\nrecordings = /tmp\r\n|-|headless|'"$file"':1|yes'
    '; host = window\nhost = window\nhost = headless\n|-|headless|'"$file"':3|no'
    'host = headless\n|window|window|environment DEMO_HOST|no'
    '\xef\xbb\xbfhost = headless\n|-|headless|'"$file"':1|no'
    'speed = 386\n|-||default|no'
)
for c in "${cases[@]}"; do
    IFS='|' read -r text host want origin recordings <<<"$c"
    printf "$text" >"$file"
    if [ "$host" = - ]; then unset DEMO_HOST; else export DEMO_HOST="$host"; fi
    XDG_CONFIG_HOME="$config" read_settings "$BUILD/data" "$BUILD/bin/pcxshow" || fail "$text: status $?"
    [ "${SETTING[host]}" = "$want" ] || fail "$text: host '${SETTING[host]}', expected '$want'"
    line="$(cd "$BUILD/data" && XDG_CONFIG_HOME="$config" "$BUILD/bin/pcxshow" --settings | grep '^host ')"
    [ "${line##* ; }" = "$origin" ] || fail "$text: host comes from '${line##* ; }', expected '$origin'"
    given=no
    [ -z "${GIVEN[recordings]:-}" ] || given=yes
    [ "$given" = "$recordings" ] || fail "$text: recordings given: $given, expected $recordings"
done
unset DEMO_HOST

printf 'scale = 0\n' >"$file"
out="$(XDG_CONFIG_HOME="$config" read_settings "$BUILD/data" "$BUILD/bin/kavdemo" 2>&1)"; status=$?
[ "$status" -eq 2 ] || fail "a bad setting: status $status, expected 2"
grep -qF "$file: scale: expected a window scale" <<<"$out" || fail "a bad setting said: $out"
echo "demo settings: ${#cases[@]} ways of writing the file, each read as the programs read it; a bad one is status 2"
