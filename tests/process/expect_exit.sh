#!/bin/bash
# Runs a program without a display and checks its exit status and that one line of its
# standard error stream matches a pattern.
# usage: expect_exit.sh STATUS LINE_PATTERN PROGRAM [ARGUMENTS...]
set -u
expected_status=$1
expected_line=$2
shift 2

errors=$(env -u DISPLAY -u WAYLAND_DISPLAY "$@" 2>&1 >/dev/null)
status=$?
failed=0
if [[ $status -ne $expected_status ]]; then
  echo "exit status $status, expected $expected_status"
  failed=1
fi
if ! grep -qxE -- "$expected_line" <<<"$errors"; then
  echo "no line of the standard error stream matches: $expected_line"
  failed=1
fi
echo "standard error stream:"
echo "$errors"
exit $failed
