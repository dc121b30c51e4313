#!/usr/bin/env bash
# Outputs are written whole or not at all. On a full disk (a tiny tmpfs where
# the test may mount one, else a file size limit that fails writes the same
# way) a snapshot, a recording, a screenshot (on the tmpfs, with a virtual
# display) and the generator's files are each a message
# and status 74, and the file that was there stays as it was, with nothing
# left beside it. Killed at any moment of its run, a program leaves each
# output as it was or whole.
set -euo pipefail
BUILD="$1"
source "$(dirname "$0")/lib/xvfb.sh"
OUT="$(mktemp -d)"
DISK="$OUT/disk"
mkdir "$DISK"
mounted=0
trap '[ $mounted = 0 ] || umount "$DISK"; rm -rf "$OUT"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=256k tmpfs "$DISK" 2>/dev/null; then
    mounted=1
    how="a full 256 KiB tmpfs"
else
    how="a 4 KiB file size limit"
fi
echo old >"$DISK/shot.png"
echo old >"$DISK/film.webp"
mkdir "$DISK/data"
echo old >"$DISK/data/KAVDEMO.BAT"
[ $mounted = 0 ] || { cat /dev/zero >"$DISK/filler" 2>/dev/null || true; }

# on_full_disk COMMAND...: runs it where writes fail; its status in $status.
on_full_disk() {
    status=0
    if [ $mounted = 1 ]; then "$@" >"$OUT/err" 2>&1 || status=$?
    else (trap '' XFSZ; ulimit -f 4; exec "$@") >"$OUT/err" 2>&1 || status=$?; fi
}
# left_alone FILE...: each file still says "old".
echo old >"$OUT/old"
left_alone() { for f in "$@"; do cmp -s "$f" "$OUT/old" || fail "$f was changed by a failed write"; done; }

cd "$BUILD/data"
on_full_disk env DEMO_HOST=headless DEMO_KEYS=1000:esc DEMO_SNAPSHOT="$DISK/shot.png" "$BUILD/bin/pcxshow"
[ "$status" = 74 ] || fail "a snapshot on a full disk: status $status, not 74: $(cat "$OUT/err")"
grep -q "cannot write the snapshot '$DISK/shot.png': \(No space left on device\|File too large\)" "$OUT/err" ||
    fail "a snapshot on a full disk said: $(cat "$OUT/err")"
on_full_disk env DEMO_HOST=headless DEMO_KEYS=3000:esc DEMO_RECORD="$DISK/film.webp" "$BUILD/bin/pcxshow"
[ "$status" = 74 ] || fail "a recording on a full disk: status $status, not 74: $(cat "$OUT/err")"
grep -q "recording: cannot write $DISK/film.webp: \(No space left on device\|File too large\)" "$OUT/err" ||
    fail "a recording on a full disk said: $(cat "$OUT/err")"
on_full_disk "$BUILD/bin/datagen" "$DISK/data"
[ "$status" = 74 ] || fail "the generator on a full disk: status $status, not 74: $(cat "$OUT/err")"
grep -q "cannot be written: \(No space left on device\|File too large\)" "$OUT/err" ||
    fail "the generator on a full disk said: $(cat "$OUT/err")"
left_alone "$DISK/shot.png" "$DISK/film.webp" "$DISK/data/KAVDEMO.BAT"
for f in "$DISK"/data/*; do
    [ "$(basename "$f")" = KAVDEMO.BAT ] || cmp -s "$f" "$BUILD/data/$(basename "$f")" ||
        fail "the generator left $f, not whole"
done
# The window's screenshot (F12), where a virtual display can be had.
shot=""
if [ $mounted = 1 ] && command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    start_xvfb
    trap 'kill $XVFB 2>/dev/null || true; [ $mounted = 0 ] || umount "$DISK"; rm -rf "$OUT"' EXIT
    DEMO_HOST=window SDL_VIDEODRIVER=x11 DEMO_SCREENSHOTS="$DISK" "$BUILD/bin/pcxshow" \
        >"$OUT/err" 2>&1 &
    program=$!
    window="$(timeout 20 xdotool search --sync --name 'kavdemos: pcxshow' | head -1)"
    xdotool key --window "$window" F12
    for _ in $(seq 100); do grep -q "screenshot" "$OUT/err" && break; sleep 0.1; done
    xdotool keydown --window "$window" a
    timeout 20 tail --pid="$program" -f /dev/null || kill -KILL "$program"
    grep -q "screenshot: cannot write $DISK/pcxshow-0001.png: No space left on device" "$OUT/err" ||
        fail "a screenshot on a full disk said: $(cat "$OUT/err")"
    [ ! -e "$DISK/pcxshow-0001.png" ] || fail "a failed screenshot left $DISK/pcxshow-0001.png"
    shot=", a screenshot"
fi
leftover="$(ls -A "$DISK" "$DISK/data" | grep '\.tmp$' || true)"
[ -z "$leftover" ] || fail "failed writes left $leftover"

# SIGKILL at moments all through a run, its end and the saving of its outputs
# included: each output is the old file or the whole new one (a headless run
# repeats exactly, so the whole one is the reference run's).
KILL="$OUT/kill"
mkdir "$KILL"
# run NAME: the program in place of the (sub)shell that calls it, so that a
# run started with & is the process $! names, and a kill reaches it.
run() {
    DEMO_HOST=headless DEMO_KEYS='100:+kp6 200:+kp5' DEMO_TIMEOUT=8000 DEMO_RECORD="$KILL/$1.webp" \
        DEMO_SNAPSHOT="$KILL/$1.png" exec "$BUILD/bin/tileroll" >/dev/null 2>&1
}
start=$(date +%s%N)
(run reference) || true
took_ms=$(( ($(date +%s%N) - start) / 1000000 ))
kills=0
for step in $(seq 1 12); do
    echo old >"$KILL/out.png"
    echo old >"$KILL/out.webp"
    run out &
    sleep "$(awk -v t="$took_ms" -v s="$step" 'BEGIN { printf "%.3f", t * (0.55 + s * 0.05) / 1000 }')"
    kill -KILL $! 2>/dev/null && kills=$((kills + 1))
    wait $! 2>/dev/null || true
    for f in out.png out.webp; do
        cmp -s "$KILL/$f" "$OUT/old" || cmp -s "$KILL/$f" "$KILL/reference.${f#out.}" ||
            fail "killed at step $step, $f is neither the old file nor the whole new one"
    done
done
leftover="$(ls -A "$KILL" | grep '\.tmp$' || true)"
[ -z "$leftover" ] || fail "killed writes left $leftover"
echo "output faults: on $how a snapshot, a recording$shot and the generator say so with status 74, leaving the old files; $kills kills in a ${took_ms} ms run left every output old or whole"
