#!/usr/bin/env bash
# Measures the real window under Xvfb twice in one run, for the record: the game as another
# commit built it (default main), then as this tree builds it. Uses the Release build in
# build/; the other commit is built in a temporary folder that is removed afterwards.
#   scripts/measure-window-against.sh [commit] [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
commit=${1:-main}
seconds=${2:-10}
jobs=$(nproc)

other=$(mktemp -d /tmp/plimsaw-other-XXXXXX)
trap 'rm -rf "$other"' EXIT
git archive "$commit" | tar -x -C "$other"
cmake -S "$other" -B "$other/build" -DCMAKE_BUILD_TYPE=Release -DPLIMSAW_BENCH=OFF >/dev/null
cmake --build "$other/build" -j "$jobs" --target plimsaw_frame_probe >/dev/null
cmake --build build -j "$jobs" --target plimsaw_window_measure >/dev/null

echo "== The game as $commit builds it"
build/plimsaw_window_measure "$seconds" "$other/build/plimsaw_frame_probe"
echo "== The game as this tree builds it"
build/plimsaw_window_measure "$seconds"
