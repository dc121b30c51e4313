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

# seed TARGET: the inputs the target starts from, which it writes itself
# from the generated data files (each target's writeSeeds).
seed() {
    local dir="$FUZZ/seeds/$1"
    rm -rf "$dir"
    FUZZ_SEEDS_DATA="$DATA" FUZZ_SEEDS_OUT="$dir" "$FUZZ/bin/$1" >"$FUZZ/logs/$1.seeds.log" 2>&1 ||
        { echo "fuzz.sh: $1 could not write its seeds (see $FUZZ/logs/$1.seeds.log)" >&2; return 1; }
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
