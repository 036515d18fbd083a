#!/usr/bin/env bash
# Runs one step of the tests under a time limit, for steps that wait on something outside
# them (a fuzzer, a browser, an X server, Wine, apt): past SECONDS the step is sent TERM, and
# KILL a little later if it holds on, and the run fails saying "TIMED OUT: STEP after SECONDS s"
# instead of waiting until the machine's own limit ends it without a word.
#   scripts/bounded.sh SECONDS STEP COMMAND [ARGUMENT...]
set -uo pipefail

if [ $# -lt 3 ] || ! [[ $1 =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 SECONDS STEP COMMAND [ARGUMENT...]" >&2
  exit 2
fi
limit=$1
step=$2
shift 2
# Time to end in good order (a Wine prefix, a browser's children) once told to.
grace_seconds=30

started=$SECONDS
timeout --kill-after="$grace_seconds" "$limit" "$@"
status=$?
# timeout's own statuses for a step it ended; a step that ends itself with one of them
# before the limit is not one.
if { [ $status -eq 124 ] || [ $status -eq 137 ]; } && [ $((SECONDS - started)) -ge "$limit" ]; then
  echo "TIMED OUT: $step after $limit s" >&2
fi
exit $status
