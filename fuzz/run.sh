#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (address and undefined
# sanitizers; -O1 with line tables, as libFuzzer advises, which builds faster
# than -O2) in their own build folder and runs each for the given seconds,
# as many at once as there are cores.
# The build takes small caps on picture memory (VUX_FUZZ_CAPS), so that an
# input claiming the largest picture costs milliseconds, not a second.
# Usage: fuzz/run.sh <seconds>, or fuzz/run.sh --build-only
set -euo pipefail

seconds="${1:-60}"
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(dirname "$here")"
build_dir="$source_dir/build-fuzz"
sanitize="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"

cmake -S "$source_dir" -B "$build_dir" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$sanitize" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DVUX_BUILD_TESTS=OFF -DVUX_BUILD_BENCHMARKS=OFF -DVUX_BUILD_FUZZERS=ON \
    -DVUX_LIBFUZZER=ON -DVUX_FUZZ_CAPS=ON -DVUX_HARDENING=OFF >/dev/null

targets=()
for dir in "$here"/corpus/*/; do
    targets+=("$(basename "$dir")")
done
ninja -C "$build_dir" "${targets[@]}"
if [ "$seconds" = --build-only ]; then
    exit 0
fi

# One target a core at a time; their reports are printed in order.
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
run_target() {
    local target=$1 work
    echo "== $target: ${seconds}s"
    # New inputs go to a scratch folder; the committed seeds stay as they are.
    work="$(mktemp -d)"
    local status=0
    "$build_dir/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$build_dir/$target-" \
        "$work" "$here/corpus/$target" 2>&1 || status=$?
    rm -rf "$work"
    if [ "$status" -ne 0 ]; then
        echo "== $target found a failure; see $build_dir/$target-*"
    fi
    echo "$status" >"$logs/$target.status"
}
slots=$(nproc)
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$slots" ]; do
        wait -n || true
    done
    run_target "$target" >"$logs/$target.log" &
done
wait
status=0
for target in "${targets[@]}"; do
    cat "$logs/$target.log"
    [ "$(cat "$logs/$target.status" 2>/dev/null)" = 0 ] || status=1
done
exit $status
