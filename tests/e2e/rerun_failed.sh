#!/usr/bin/env bash
# Runs a GoogleTest program; the tests that failed run once more, on their own, and decide
# the status. For the window tests under Wine, whose pace on a busy machine varies widely,
# though the same test passes the next time; every failure and its second run stay in the
# output.
#   rerun_failed.sh TEST_PROGRAM [GTEST_ARGUMENT...]
set -uo pipefail

output=$(mktemp "${TMPDIR:-/tmp}/plimsaw-first-run-XXXXXX")
trap 'rm -f "$output"' EXIT
"$@" 2>&1 | tee "$output"
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] && exit 0

# A failed test's result line ends with its time; the summary's lines do not.
failed=$(sed -n 's/^\[  FAILED  \] \([^ ,]*\).* ([0-9]* ms)$/\1/p' "$output" | paste -sd: -)
if [ -z "$failed" ]; then
  echo "The test program failed with status $status before any test failed; not run again." >&2
  exit "$status"
fi
echo "== Running the failed tests once more: $failed"
program=$1
shift
filtered=()
for argument in "$@"; do
  [[ "$argument" == --gtest_filter=* ]] || filtered+=("$argument")
done
"$program" "${filtered[@]}" --gtest_filter="$failed"
