#!/usr/bin/env bash
# Checks the format of the changed C++ files, builds Melox with warnings as
# errors and runs every test twice: once as built for users, once under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# A fresh clone in any folder takes what an earlier build compiled from the
# compiler cache: paths inside the checkout are hashed relative to it, and the
# build folder's own path is left out of the objects' hash.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

echo "== Format of the changed C++ files"
scripts/format_check.sh

echo "== Build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMELOX_BENCH=OFF -DMELOX_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== Build and test under AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMELOX_SANITIZE=ON -DMELOX_BENCH=OFF \
    -DMELOX_WERROR=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== All tests passed"
