#!/usr/bin/env bash
# How the generator's best rating grows with its time: one search per size and time, the
# rating of the level it writes, as a table. Uses the level tool of an existing Release build.
#
#   bench/generator_growth.sh [BUILD] [JOBS] [SIZES] [SECONDS] [MORE OPTIONS]
#   e.g. bench/generator_growth.sh build 2 "8x8 12x10" "10 60 300" "--par 15..20"
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
jobs=${2:-$(nproc)}
sizes=${3:-8x8 12x10}
times=${4:-10 60 300}
read -r -a more <<< "${5:-}"
tool="$build/plimsaw-levels"
[[ -x $tool ]] || { echo "no $tool; build the target plimsaw-levels first" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

printf '| size | seconds | rating | par | states | traps |\n|---|---|---|---|---|---|\n'
for size in $sizes; do
  for seconds in $times; do
    "$tool" generate --size "$size" --seconds "$seconds" --jobs "$jobs" --seed 1 "${more[@]}" --out "$out/level.lvl" >/dev/null
    # The first line of the level names every measure: "; rating R, par P, slid S, states N, traps T%, ..."
    IFS=',' read -r rating par _ states traps _ < "$out/level.lvl"
    printf '| %s | %s | %s | %s | %s | %s |\n' "$size" "$seconds" "${rating#; rating }" "${par# par }" \
      "${states# states }" "${traps# traps }"
  done
done
