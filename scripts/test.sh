#!/usr/bin/env bash
# Builds everything and runs every test twice: a Release build, then a build with
# AddressSanitizer and UndefinedBehaviorSanitizer. The window tests start their own X server.
# The Windows build's window tests run under Wine with the Release build; then both
# packages are built and tested as installed, and each fuzz target runs for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh g++ cmake make pkg-config libsdl2-dev libpng-dev \
  googletest libgtest-dev libbenchmark-dev \
  xvfb xdotool x11-utils x11-apps imagemagick openbox wine wine64 g++-mingw-w64-x86-64
jobs=$(nproc)

# Each test has its own limit in ctest; this one only ends a run that hangs outside them.
# Generous for a loaded two-core machine, and short enough that a hang still fails well
# inside the machine's own limit on the whole run.
ctest_seconds=2400

run_suite() {
  local folder=$1
  shift
  echo "== Building and testing in $folder ($*)"
  cmake -S . -B "$folder" "$@"
  cmake --build "$folder" -j "$jobs"
  scripts/bounded.sh "$ctest_seconds" "the tests in $folder" \
    ctest --test-dir "$folder" --output-on-failure -j "$jobs"
}

scripts/cross-windows.sh
cmake --build build-windows -j "$jobs" --target plimsaw_fault_probe plimsaw_frame_probe
run_suite build -DCMAKE_BUILD_TYPE=Release -DPLIMSAW_WINDOWS_BUILD="$PWD/build-windows"
scripts/test-web.sh build
run_suite build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLIMSAW_SANITIZE=ON -DPLIMSAW_BENCH=OFF
scripts/test-packages.sh

# Hostile input: every fuzz target for a minute from its seed corpus; any finding fails.
echo "== Fuzzing (60 s per target)"
scripts/fuzz.sh 60
