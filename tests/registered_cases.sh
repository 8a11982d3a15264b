#!/usr/bin/env bash
# Fails when a case of a test program is not a ctest test of its own: compares each program's
# --gtest_list_tests with what `ctest -N` lists in the build folder.
# Usage: registered_cases.sh CTEST BUILD_DIR PROGRAM...
set -euo pipefail
ctest=$1
build=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$ctest" --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: \([^ ]*\).*/\1/p' | sort >"$work/registered"
missing=0
for program in "$@"; do
  # Suite lines end in a dot, case lines are indented; comments follow two spaces and a hash.
  "$program" --gtest_list_tests |
    awk '{ sub(/  #.*/, "") } /^[^ ]/ { suite = $0 } /^  / { sub(/^ +/, ""); print suite $0 }' |
    sort >"$work/cases"
  count=$(wc -l <"$work/cases")
  if [ "$count" -eq 0 ]; then
    echo "$program lists no case"
    missing=1
  fi
  unlisted=$(comm -23 "$work/cases" "$work/registered")
  if [ -n "$unlisted" ]; then
    echo "cases of $(basename "$program") that ctest does not list:"
    echo "$unlisted"
    missing=1
  fi
  echo "$(basename "$program"): $count cases, $(($count - $(printf '%s' "$unlisted" | grep -c .))) registered"
done
exit "$missing"
