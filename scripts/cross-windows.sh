#!/usr/bin/env bash
# Builds the Windows game on this Debian machine with MinGW-w64: build-windows/plimsaw.exe,
# a single executable without DLLs, with the shipped levels in build-windows/maps. The level
# tool that builds the levels runs here, so it is built for this machine first, in
# build-windows/host. The tests are not built: they run on Linux.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh g++ cmake make pkg-config libsdl2-dev libpng-dev g++-mingw-w64-x86-64
jobs=$(nproc)

echo "== Building the level tool for this machine in build-windows/host"
cmake -S . -B build-windows/host -DCMAKE_BUILD_TYPE=Release -DPLIMSAW_TESTS=OFF -DPLIMSAW_BENCH=OFF
cmake --build build-windows/host -j "$jobs" --target plimsaw-levels

echo "== Building the Windows game in build-windows"
cmake -S . -B build-windows -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-mingw64.cmake" \
  -DPLIMSAW_HOST_LEVEL_TOOL="$PWD/build-windows/host/plimsaw-levels" \
  -DPLIMSAW_TESTS=OFF -DPLIMSAW_BENCH=OFF
cmake --build build-windows -j "$jobs" --target plimsaw plimsaw_maps

echo "Built build-windows/plimsaw.exe; copy it together with build-windows/maps to Windows."
