#!/bin/bash
# Builds and runs every test: once with g++, once under AddressSanitizer and
# UndefinedBehaviorSanitizer with clang, the test programs that start threads once more under
# ThreadSanitizer, then each fuzz target for a short, bounded time. Each step says when it
# starts, in seconds from the start.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
# Two compiles more than cores, as ninja's own default: the cores stay busy while compiles wait on
# the disc or share the machine with other work.
build_jobs=$((jobs + 2))
fuzz_seconds=${FUZZ_SECONDS:-15}
# Debug information of line tables only: what the sanitizers' reports and a crash's backtrace
# need, at a fraction of full debug information's cost to compile and link.
lines_only=-g1

echo "== build and test (g++) at ${SECONDS} s"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 $lines_only -DNDEBUG" \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $lines_only -DNDEBUG" \
      -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
cmake --build build/release -j "$build_jobs"
ctest --test-dir build/release -j "$jobs" --output-on-failure

echo "== build and test (clang, AddressSanitizer and UndefinedBehaviorSanitizer, fuzzers) at ${SECONDS} s"
# The code under test at -O1, as the sanitizers advise: every check stays, and the tests and fuzz
# targets run several times faster than unoptimised.
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DXV20P_SANITIZE=ON -DXV20P_FUZZ=ON \
      -DCMAKE_C_FLAGS_DEBUG="-O1 $lines_only" -DCMAKE_CXX_FLAGS_DEBUG="-O1 $lines_only" \
      -DXV20P_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build build/sanitize -j "$build_jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/sanitize -j "$jobs" --output-on-failure

echo "== build and test the programs that start threads (clang, ThreadSanitizer) at ${SECONDS} s"
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DXV20P_TSAN=ON \
      -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 $lines_only -DNDEBUG" \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $lines_only -DNDEBUG" \
      -DXV20P_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build build/tsan -j "$build_jobs"
# Without address-space randomisation: ThreadSanitizer's fixed memory layout does not fit the
# wider randomisation of newer kernels.
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    setarch "$(uname -m)" -R ctest --test-dir build/tsan -j "$jobs" --output-on-failure

echo "== fuzz (${fuzz_seconds} s each) at ${SECONDS} s"
# A whole card's printer data stream, printed now by the print host, joins the stream fuzzer's
# seeds (fuzz/corpus holds the small ones).
card=$(mktemp -d)
build/release/bin/printhost --root "$card/sandbox" --output "$card/card.prn" > /dev/null
# Runs one target over a copy of its seeds; its report goes to build/sanitize/NAME.fuzz.log.
fuzz_one() {
    local fuzzer=$1 name corpus options status=0
    local flags=()
    name=$(basename "$fuzzer")
    corpus=$(mktemp -d)
    if [ -d "fuzz/corpus/$name" ]; then cp -r "fuzz/corpus/$name/." "$corpus/"; fi
    if [ "$name" = fuzz_printer_stream ]; then cp "$card/card.prn" "$corpus/whole_card.prn"; fi
    # A target's own libFuzzer flags (its largest input), beside its source as NAME.options.
    options=$(find fuzz -name "$name.options" -print -quit)
    if [ -n "$options" ]; then read -r -a flags < "$options"; fi
    echo "flags: ${flags[*]}" > "build/sanitize/$name.fuzz.log"
    "$fuzzer" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=4096 "${flags[@]}" \
        -print_final_stats=1 -artifact_prefix="build/sanitize/" "$corpus" \
        >> "build/sanitize/$name.fuzz.log" 2>&1 || status=$?
    rm -rf "$corpus"
    return "$status"
}
# As many targets at once as there are cores, each for its full time.
shopt -s nullglob
targets=(build/sanitize/bin/fuzz_*)
failed=""
for ((first = 0; first < ${#targets[@]}; first += jobs)); do
    pids=()
    for fuzzer in "${targets[@]:first:jobs}"; do
        fuzz_one "$fuzzer" &
        pids+=($!)
    done
    for i in "${!pids[@]}"; do
        name=$(basename "${targets[first + i]}")
        status=0
        wait "${pids[i]}" || status=$?
        echo "-- $name"
        tail -n 12 "build/sanitize/$name.fuzz.log"
        if [ "$status" -ne 0 ]; then failed+=" $name"; fi
    done
done
rm -rf "$card"
if [ -n "$failed" ]; then
    echo "fuzz targets failed:$failed"
    exit 1
fi
echo "== all tests passed in ${SECONDS} s"
