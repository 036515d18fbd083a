#!/usr/bin/env bash
# The game's page and the designer's page in a real browser: builds the pages (scripts/web.sh
# build) and runs the browser suites in tests/web against them, comparing with the pictures
# of the headless game and the level tool from the native build folder given (default build), and
# first the page code that plain node runs; axe-core then checks both pages for accessibility.
# Skips, saying why, only when the browser or the compiler cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build}

# Some node packages bring npm along; Debian's has it separately.
node_tools=(nodejs)
command -v npm >/dev/null 2>&1 || node_tools+=(npm)
if ! scripts/install-packages.sh emscripten chromium "${node_tools[@]}"; then
  echo "SKIP the browser suite: Emscripten, Chromium or npm could not be installed"
  exit 0
fi
echo "== The bounds of a text in an address (plain node)"
scripts/bounded.sh 120 "the packed-text bounds" node tests/web/packed-text-bounds.mjs
scripts/web.sh build-tests
cmake --build "$native" -j "$(nproc)" --target plimsaw_web_frames plimsaw_maps plimsaw-levels

echo "== The browser suite"
(cd tests/web && ../../scripts/bounded.sh 300 "npm ci for the browser suites" npm ci --no-audit --no-fund)
scripts/bounded.sh 1200 "the browser suite" \
  node tests/web/suite.mjs build-web "$native/plimsaw_web_frames" "$native/maps"
echo "== The designer's page"
scripts/bounded.sh 1200 "the designer's page's browser suite" \
  node tests/web/editor-suite.mjs build-web/page "$native/plimsaw-levels"
echo "== Both pages under axe-core, on a desktop's window and a phone's screen"
scripts/bounded.sh 600 "the pages under axe-core" node tests/web/a11y.mjs build-web/page
