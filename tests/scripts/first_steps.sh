#!/usr/bin/env bash
# What a newcomer meets first: a program started with no display and nothing
# to steer it is refused (64) rather than run unseen for ever; every tool
# and the show answer --help and --version and refuse an option they do not
# know (64).
set -uo pipefail
BUILD="$1"
fail() { echo "FAIL: $*"; exit 1; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

status=0
out="$(cd "$BUILD/data" && env -u DISPLAY -u WAYLAND_DISPLAY -u DEMO_HOST -u DEMO_KEYS -u DEMO_TIMEOUT \
    HOME="$scratch" timeout 10 "$BUILD/bin/tileroll" 2>&1)" || status=$?
[ "$status" -eq 64 ] || fail "tileroll with no display and no key script ended with $status, expected 64: $out"
grep -qF "no key script or time-out" <<<"$out" || fail "tileroll with no display said: $out"

for tool in datagen datapng preview; do
    out="$(cd "$scratch" && "$BUILD/bin/$tool" --help 2>&1)" || fail "$tool --help failed: $out"
    grep -q "^usage: $tool" <<<"$out" || fail "$tool --help printed: $out"
    out="$(cd "$scratch" && "$BUILD/bin/$tool" --version 2>&1)" || fail "$tool --version failed: $out"
    grep -qE "^$tool \(kavdemos\) [0-9]+\.[0-9]+\.[0-9]+$" <<<"$out" || fail "$tool --version printed: $out"
    status=0
    out="$(cd "$scratch" && "$BUILD/bin/$tool" --frobnicate 2>&1)" || status=$?
    [ "$status" -eq 64 ] || fail "$tool --frobnicate ended with $status, expected 64"
    grep -qF "unknown option '--frobnicate'" <<<"$out" || fail "$tool --frobnicate said: $out"
done
for binary in pcxshow brawl kavdemo; do
    out="$("$BUILD/bin/$binary" --version 2>&1)" || fail "$binary --version failed: $out"
    grep -qE "^$binary \(kavdemos\) [0-9]+\.[0-9]+\.[0-9]+$" <<<"$out" || fail "$binary --version printed: $out"
done
out="$("$BUILD/bin/kavdemo" --help 2>&1)" || fail "kavdemo --help failed: $out"
grep -qF "usage: kavdemo [FILE.BAT]" <<<"$out" && grep -qF "DEMO_KEYS" <<<"$out" || fail "kavdemo --help printed: $out"
status=0
"$BUILD/bin/kavdemo" --frobnicate >/dev/null 2>&1 || status=$?
[ "$status" -eq 64 ] || fail "kavdemo --frobnicate ended with $status, expected 64"
[ -z "$(ls -A "$scratch")" ] || fail "a tool's --help or --version wrote files: $(ls -A "$scratch")"
echo "first steps: no display and no script is refused; the tools answer --help, --version and refuse unknown options"
