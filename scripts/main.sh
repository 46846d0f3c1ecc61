#!/bin/bash
# The main job: installs what a fresh Debian 12 machine lacks, builds the package and prints
# the built-in test card on the printer "Brelk XV20P" (installed into a sandbox on first use),
# writing the printer data stream and a PNG of the printed card into one folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
out=${1:-out}

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
cmake --build build/release -j "$(nproc)" --target printhost

mkdir -p "$out"
build/release/bin/printhost --root "$out/sandbox" --output "$out/card.prn" --png "$out/card.png"
echo "== the test card is printed: $out/card.prn (printer data stream), $out/card.png (the card)"
