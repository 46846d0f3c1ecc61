#!/bin/bash
# Installs what a fresh Debian 12 machine lacks to build, run and test the package.
set -euo pipefail
packages=(cmake ninja-build g++ clang libclang-rt-14-dev clang-format
          googletest libgtest-dev libgmock-dev libbenchmark-dev
          liblcms2-dev icc-profiles-free libpng-dev libjpeg-dev libfreetype-dev fonts-dejavu-core
          libfontconfig-dev fonts-liberation2 fonts-crosextra-carlito fonts-ipafont-gothic)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
