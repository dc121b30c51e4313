#!/usr/bin/env bash
# scripts/fuzz.sh [SECONDS] [TARGET...]: build the fuzzing tree (build-fuzz,
# clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) and
# run each target (default: all of fuzz/fuzz_*.cpp) for SECONDS (default 60)
# on its corpus, at most JOBS at a time. The corpus grows in
# build-fuzz/corpus/TARGET across runs; it starts from the generated data
# files. A finding is saved in build-fuzz/findings/ and fails the run; the
# log of each target is build-fuzz/logs/TARGET.log.
source "$(dirname "$0")/setup.sh"

SECONDS_EACH="${1:-60}"
shift || true
need_packages "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
CXX=clang++ build_tree build-fuzz -DDEMO_FUZZ=ON

FUZZ="$ROOT/build-fuzz"
DATA="$FUZZ/data"
TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
    for src in "$ROOT"/fuzz/fuzz_*.cpp; do
        name="$(basename "$src" .cpp)"
        [ "$name" = fuzz_support ] || TARGETS+=("$name")
    done
fi

# seed TARGET: the generated files each target starts from.
seed() {
    local dir="$FUZZ/seeds/$1"
    rm -rf "$dir"
    mkdir -p "$dir"
    case "$1" in
    fuzz_pcx) cp "$DATA"/*.pcx "$dir"/ ;;
    fuzz_world) cp "$DATA"/kav.pal "$DATA"/kav.map "$DATA"/kav.til "$DATA"/kav2.map "$DATA"/kav2.til "$dir"/ ;;
    fuzz_sprites) cp "$DATA"/ccspr*.kav "$dir"/ ;;
    fuzz_text)
        # Both fonts, then a start (x, y little-endian), the colours and a
        # text: on the screen, near its bottom right, and off its top left.
        local n=0
        for start in '\x14\x00\x14\x00\x0f\x00' '\x30\x01\xbc\x00\x0f\x04' '\xf6\xff\xf8\xff\x07\x01'; do
            n=$((n + 1))
            { cat "$DATA/HANGUL.FNT" "$DATA/ENGLISH.FNT"; printf "$start"; printf 'Hi \x88\x61\xb4\xe1 OK'; } \
                >"$dir/start$n"
        done ;;
    fuzz_machine)
        # Patches of 5 bytes (part, offset in 3 bytes, value): none; the
        # graphics mode; a key in the window's ring; a frame slot of text size.
        printf '' >"$dir/none"
        printf '\x01\x00\x00\x00\x13' >"$dir/mode"
        printf '\x05\x00\x00\x00\x01\x05\x01\x00\x00\x01\x05\x80\x00\x00\x01' >"$dir/key"
        printf '\x03\x00\x00\x00\x80\x03\x01\x00\x00\x02\x03\x04\x00\x00\x90\x03\x05\x00\x00\x01' >"$dir/text" ;;
    *) echo "fuzz.sh: no seeds for $1" >&2; return 1 ;;
    esac
}

mkdir -p "$FUZZ/logs" "$FUZZ/findings"
run_target() {
    local name="$1"
    mkdir -p "$FUZZ/corpus/$name"
    "$FUZZ/bin/$name" -max_total_time="$SECONDS_EACH" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$FUZZ/findings/$name-" "$FUZZ/corpus/$name" "$FUZZ/seeds/$name" \
        >"$FUZZ/logs/$name.log" 2>&1
}

failed=0
pids=()
names=()
for name in "${TARGETS[@]}"; do
    seed "$name"
    while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
    run_target "$name" &
    pids+=($!)
    names+=("$name")
done
for i in "${!pids[@]}"; do
    name="${names[$i]}"
    if wait "${pids[$i]}"; then
        runs="$(grep -o 'Done [0-9]* runs' "$FUZZ/logs/$name.log" | tail -1)"
        echo "fuzz: $name: ${runs:-done} in ${SECONDS_EACH} s, no finding"
    else
        echo "fuzz: $name: FINDING (see $FUZZ/logs/$name.log and $FUZZ/findings/)" >&2
        failed=1
    fi
done
exit "$failed"
