#!/usr/bin/env bash
# The tests' time bound (scripts/bounded.sh): a step that hangs is ended and named, a step
# that ends by itself keeps its status and output, even the status that timeout uses.
set -uo pipefail
bounded=$(dirname "$0")/../../scripts/bounded.sh
failed=0

expect() {  # expect WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    echo "$1: expected [$2], got [$3]"
    failed=1
  fi
}

errors=$("$bounded" 1 "a sleeping step" sleep 120 2>&1 >/dev/null)
expect "status of a step past its bound" 124 $?
expect "message of a step past its bound" "TIMED OUT: a sleeping step after 1 s" "$errors"

output=$("$bounded" 120 "a quick step" bash -c 'echo done; exit 124' 2>&1)
expect "status of a step that ends itself with 124" 124 $?
expect "output of a step that ends itself with 124" "done" "$output"

output=$("$bounded" 120 "a passing step" echo passed 2>&1)
expect "status of a passing step" 0 $?
expect "output of a passing step" "passed" "$output"

exit $failed
