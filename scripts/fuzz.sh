#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and UBSan in build-fuzz, and
# runs each for SECONDS (default 60) from its seed corpus in fuzz/corpus. Exits non-zero on any
# finding; the input that found it is kept in build-fuzz/findings/ (add it to fuzz/regressions
# once the fault is mended). The corpus the run grows stays in a temporary folder.
#
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS]" >&2
  exit 2
fi

scripts/install-packages.sh clang libclang-rt-14-dev g++ cmake make pkg-config libsdl2-dev libpng-dev

echo "== Building the fuzz targets in build-fuzz"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLIMSAW_FUZZ=ON \
  -DPLIMSAW_TESTS=OFF -DPLIMSAW_BENCH=OFF
cmake --build build-fuzz -j "$(nproc)" --target fuzz_level_file fuzz_level_source fuzz_level_set fuzz_solver

# Run by hand from another folder with relative paths, the level-file target, which works in
# a temporary folder of its own, must still read and grow the corpus it is given; a crash
# must leave its finding where it was started, and no temporary folder behind. The crash is
# the target's own, at its 500th input: a signal sent from outside could land while the
# sanitizer symbolises a new function for the log, and its handler would wait on that lock for
# ever. Nothing is symbolised in this run either.
echo "== fuzz_level_file run by hand"
top=$PWD
hand=$(mktemp -d)
mkdir "$hand/tmp" "$hand/corpus"
cp fuzz/regressions/level_file/* "$hand/corpus/"
kept=$(find "$hand/corpus" -type f | wc -l)
(cd "$hand" && TMPDIR=$hand/tmp PLIMSAW_FUZZ_FAULT_AFTER=500 ASAN_OPTIONS=symbolize=0 \
  exec "$top/scripts/bounded.sh" 300 "fuzz_level_file run by hand" \
    "$top/build-fuzz/fuzz_level_file" -max_total_time=120 corpus) > "$hand/run.log" 2>&1 || true
# The folder's watcher removes it as soon as the fuzzer has ended.
for _ in 1 2 3 4 5 6 7 8 9 10; do
  [ -z "$(ls -A "$hand/tmp")" ] && break
  sleep 0.5
done
grown=$(find "$hand/corpus" -type f | wc -l)
if ! grep -q "seed corpus: files: $kept " "$hand/run.log" || [ "$grown" -le "$kept" ] ||
   ! ls "$hand"/crash-* > /dev/null 2>&1 || [ -n "$(ls -A "$hand/tmp")" ]; then
  echo "fuzz_level_file by hand: read $kept inputs? corpus $kept -> $grown files; finding:" \
       "$(ls "$hand" | grep crash- || echo none); left in the temporary folder: $(ls -A "$hand/tmp")" >&2
  tail -n 20 "$hand/run.log" >&2
  exit 1
fi
rm -rf "$hand"
echo "It reads and grows a relative corpus, and a crash leaves its finding and no folder."

findings=$PWD/build-fuzz/findings
mkdir -p "$findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
for target in level_file level_source level_set solver; do
  echo "== fuzz_$target for $seconds s"
  mkdir -p "$work/$target"
  options=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$findings/$target-")
  [ -f "fuzz/$target.dict" ] && options+=(-dict="$PWD/fuzz/$target.dict")
  # A source of a few kilobytes reaches every rule of the parser; longer ones only slow it.
  [ "$target" = level_source ] && options+=(-max_len=8192)
  # A set is its sources and the lines between them; the seed of the shipped fifty is 14 KB.
  [ "$target" = level_set ] && options+=(-max_len=16384)
  # libFuzzer stops by itself after SECONDS; the outer limit only guards against a hang of the
  # fuzzer itself.
  if scripts/bounded.sh $((seconds + 300)) "fuzz_$target" "build-fuzz/fuzz_$target" "${options[@]}" \
      "$work/$target" "$PWD/fuzz/corpus/$target" > "$work/$target.log" 2>&1; then
    grep -E "^stat::(number_of_executed_units|peak_rss_mb)|DONE" "$work/$target.log" || true
  else
    echo "fuzz_$target FOUND A FAULT (or could not run, or TIMED OUT); its log:" >&2
    tail -n 60 "$work/$target.log" >&2
    status=1
  fi
done
exit $status
