#!/bin/bash
# The main job: installs what a fresh Debian 12 machine lacks, builds the package and prints
# the built-in test card on the printer "Brelk XV20P" (installed into a sandbox on first use),
# writing the printer data stream and a PNG of the printed card into one folder.
set -euo pipefail
# A folder given as the argument is taken from the caller's working directory.
if [ $# -ge 1 ]; then
    out=$(realpath -m -- "$1")
fi
cd "$(dirname "$0")/.."
out=${out:-$PWD/out}
bash scripts/install-deps.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
cmake --build build/release -j "$(nproc)" --target printhost

mkdir -p "$out"
build/release/bin/printhost --root "$out/sandbox" --output "$out/card.prn" --png "$out/card.png"
echo "== the test card is printed: $out/card.prn (printer data stream), $out/card.png (the card)"
