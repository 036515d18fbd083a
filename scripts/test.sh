#!/usr/bin/env bash
# Builds everything and runs every test twice: a Release build, then a build with
# AddressSanitizer and UndefinedBehaviorSanitizer. The window tests start their own X server.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh g++ cmake make pkg-config libsdl2-dev libpng-dev \
  googletest libgtest-dev libbenchmark-dev \
  xvfb xdotool x11-utils x11-apps imagemagick openbox
jobs=$(nproc)

run_suite() {
  local folder=$1
  shift
  echo "== Building and testing in $folder ($*)"
  cmake -S . -B "$folder" "$@"
  cmake --build "$folder" -j "$jobs"
  ctest --test-dir "$folder" --output-on-failure -j "$jobs"
}

run_suite build -DCMAKE_BUILD_TYPE=Release
scripts/test-web.sh build
run_suite build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLIMSAW_SANITIZE=ON -DPLIMSAW_BENCH=OFF
