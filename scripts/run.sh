#!/usr/bin/env bash
# Builds Melox and starts it on the bundled sample subtitle (or on the file given).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMELOX_BENCH=OFF
cmake --build build -j "$(nproc)" --target melox

if [ $# -gt 0 ]; then
    exec build/src/ui/melox "$@"
else
    exec build/src/ui/melox samples/minta.srt
fi
