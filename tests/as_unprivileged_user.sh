#!/usr/bin/env bash
# Runs one test of a test executable as an unprivileged user ("nobody"), in a
# scratch folder that user owns, when the suite runs as root: file modes do not
# stop the administrator, so the test skips itself under root, and the path it
# checks (a folder the program may not write, where a person's diary must not
# be lost) would otherwise go unchecked on every run as root. Not as root, the
# test runs in its own suite and this one is skipped.
# Arguments: the test executable and the test's full name.
set -euo pipefail
exe=$1 test=$2
[ "$(id -u)" -eq 0 ] || { echo "not run as root: $test runs unprivileged in its own suite"; exit 77; }
command -v setpriv >/dev/null || { echo "setpriv is not installed"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$exe" "$scratch/"
chown -R nobody:nogroup "$scratch"
status=0
out=$(cd "$scratch" && TMPDIR="$scratch" setpriv --reuid=nobody --regid=nogroup --clear-groups \
  "$scratch/$(basename "$exe")" --gtest_filter="$test" 2>&1) || status=$?
echo "$out"
[ "$status" -eq 0 ] || { echo "$test failed as nobody (status $status)"; exit 1; }
grep -qF '[  PASSED  ] 1 test.' <<<"$out" && ! grep -qF '[  SKIPPED ]' <<<"$out" ||
  { echo "$test did not run and pass as nobody"; exit 1; }
