#!/usr/bin/env bash
# Builds the game with its shipped levels (Release, in build/) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh g++ cmake make pkg-config libsdl2-dev libpng-dev
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPLIMSAW_TESTS=OFF -DPLIMSAW_BENCH=OFF
cmake --build build -j "$(nproc)"
exec build/plimsaw
