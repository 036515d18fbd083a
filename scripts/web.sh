#!/usr/bin/env bash
# Builds the game as a web page into build-web/page/ (index.html, plimsaw.js, plimsaw.wasm and
# the shipped levels in maps/), the designer's page beside it (editor.html, its scripts and
# designer.wasm) and what makes them an app that plays offline (manifest.webmanifest, the
# icons, sw.js) with Emscripten and serves that folder alone on
# http://127.0.0.1:8000/, reachable from this machine only. `scripts/web.sh build` only builds;
# `scripts/web.sh build-tests` builds the browser suite's fault probe into
# build-web/fault-probe too. The level tool that builds the levels and the program that draws
# the icons run here, so they are built for this machine first, in build-web/host.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh g++ cmake make pkg-config libsdl2-dev libpng-dev emscripten python3
jobs=$(nproc)
# Debian's node may not look where Debian keeps the JavaScript modules Emscripten runs.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Emscripten keeps its ready-built libraries in its cache, which must be writable; a user
# who cannot write the system's copy gets one in the build folder.
system_cache=$(em-config CACHE)
if [ ! -w "$system_cache" ]; then
  export EM_CACHE=$PWD/build-web/emscripten-cache
  [ -d "$EM_CACHE" ] || { mkdir -p build-web && cp -r "$system_cache" "$EM_CACHE"; }
fi

echo "== Building the level tool and the icon program for this machine in build-web/host"
cmake -S . -B build-web/host -DCMAKE_BUILD_TYPE=Release -DPLIMSAW_TESTS=OFF -DPLIMSAW_BENCH=OFF
cmake --build build-web/host -j "$jobs" --target plimsaw-levels plimsaw_draw_icon

echo "== Building the web page in build-web"
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
  -DPLIMSAW_HOST_LEVEL_TOOL="$PWD/build-web/host/plimsaw-levels" \
  -DPLIMSAW_HOST_ICON_TOOL="$PWD/build-web/host/plimsaw_draw_icon" \
  -DPLIMSAW_TESTS=OFF -DPLIMSAW_BENCH=OFF
targets=(plimsaw plimsaw_maps plimsaw_designer plimsaw_offline)
[ "${1:-}" = build-tests ] && targets+=(plimsaw_web_fault_probe)
cmake --build build-web -j "$jobs" --target "${targets[@]}"

case "${1:-}" in build | build-tests) exit 0 ;; esac
exec python3 scripts/serve-page.py build-web/page 8000
