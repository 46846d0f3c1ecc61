#!/bin/bash
# Builds and runs every test: once with g++, once under AddressSanitizer and
# UndefinedBehaviorSanitizer with clang, then each fuzz target for a short, bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-15}

echo "== build and test (g++)"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
cmake --build build/release -j "$jobs"
ctest --test-dir build/release -j "$jobs" --output-on-failure

echo "== build and test (clang, AddressSanitizer and UndefinedBehaviorSanitizer, fuzzers)"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DXV20P_SANITIZE=ON -DXV20P_FUZZ=ON \
      -DXV20P_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build build/sanitize -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/sanitize -j "$jobs" --output-on-failure

echo "== fuzz (${fuzz_seconds} s each)"
shopt -s nullglob
for fuzzer in build/sanitize/bin/fuzz_*; do
    name=$(basename "$fuzzer")
    corpus=$(mktemp -d)
    if [ -d "fuzz/corpus/$name" ]; then cp -r "fuzz/corpus/$name/." "$corpus/"; fi
    echo "-- $name"
    if ! "$fuzzer" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=4096 \
            -print_final_stats=1 -artifact_prefix="build/sanitize/" "$corpus" 2>&1 | tail -n 12; then
        rm -rf "$corpus"
        echo "fuzz target $name failed"
        exit 1
    fi
    rm -rf "$corpus"
done
echo "== all tests passed"
