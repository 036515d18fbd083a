#!/usr/bin/env bash
# Measures the game against its floor side by side in one run, for the record: at rest on a
# level whose exit is shut, with the exit flickering and while sliding, each as the share of
# a core and as a ratio to the floor, a program that shows the same window once and then
# only waits. Under Xvfb, the game's process and the X server's are counted; in headless
# Chromium, all of the browser's processes.
#   scripts/measure-floor.sh [sdl|wine|web] [seconds] [rounds]
# sdl uses the Release build in build/; wine the Windows build in build-windows/
# (scripts/cross-windows.sh); web the page in build-web/ (scripts/web.sh build), whose
# floor page this script builds into build-web/floor/.
set -euo pipefail
cd "$(dirname "$0")/.."
backend=${1:-sdl}
seconds=${2:-6}
rounds=${3:-3}
jobs=$(nproc)

case "$backend" in
  sdl)
    cmake --build build -j "$jobs" --target plimsaw_window_measure >/dev/null
    build/plimsaw_window_measure "$seconds" "" "$rounds"
    ;;
  wine)
    cmake --build build-windows -j "$jobs" --target plimsaw_frame_probe plimsaw_floor >/dev/null
    cmake --build build -j "$jobs" --target plimsaw_window_measure >/dev/null
    tests/e2e/run_under_wine.sh build-windows build/plimsaw_window_measure "$seconds" "" "$rounds"
    ;;
  web)
    cmake --build build-web -j "$jobs" --target plimsaw plimsaw_floor >/dev/null
    (cd tests/web && npm ci --silent >/dev/null)
    corridor=$(mktemp -d /tmp/plimsaw-corridor-XXXXXX)
    trap 'rm -rf "$corridor"' EXIT
    # The corridor the window measurement slides along: 31 cells, the window's width at 24 pixels.
    printf '%s\n' 'title: Corridor' '#################################' \
      '#@..............................#' '#################################' >"$corridor/corridor.lvl"
    build/plimsaw-levels build "$corridor/corridor.lvl" "$corridor/corridor.map" >/dev/null
    node tests/web/measure.mjs build-web build/maps "$seconds" "$rounds" "$corridor/corridor.map"
    ;;
  *)
    echo "usage: $0 [sdl|wine|web] [seconds] [rounds]" >&2
    exit 2
    ;;
esac
