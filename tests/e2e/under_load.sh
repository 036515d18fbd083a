#!/usr/bin/env bash
# Runs a command while busy loops keep every processor of the machine busy twice over, as
# on a machine where other work is being built; the loops end with the command, and after
# a time limit whatever happens to this script.
#   under_load.sh COMMAND [ARGUMENT...]
set -uo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 COMMAND [ARGUMENT...]" >&2
  exit 2
fi
loop_seconds=900
loops=()
end_loops() {
  for pid in "${loops[@]}"; do kill "$pid" 2>/dev/null; done
  wait "${loops[@]}" 2>/dev/null
}
trap end_loops EXIT
for _ in $(seq $((2 * $(nproc)))); do
  timeout "$loop_seconds" bash -c 'while :; do :; done' &
  loops+=($!)
done
"$@"
