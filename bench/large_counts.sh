#!/usr/bin/env bash
# Counts the instructions of whole runs of the release program with valgrind's callgrind: a plan
# once with every count answered 1 and once with every count answered 2147483647. The cost of a
# run does not grow with the size of its numbers, so the large plan may cost only what its longer
# digits cost to print; the script fails when it needs more than 10 % more instructions. The 1 is
# padded with blanks to the width of 2147483647, so that both answers files have the same size.
# Counting instructions instead of time keeps a busy machine from failing it.
#
# Usage: bench/large_counts.sh [SCENARIO_DIR...]
# A scenario directory holds `args`, `stdin` and optionally `before/`, as in tests/golden; every
# answer line that is a whole number becomes the count. Without any, the typical plan is
# measured (a plan with every switch prints so many numbers that their digits alone cost 40 %
# more). Builds the release preset first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scenarios=()
for scenario in "$@"; do scenarios+=("$(cd "$scenario" && pwd)"); done
cd "$root"
if [ ${#scenarios[@]} -eq 0 ]; then
  scenarios=("$root/tests/golden/typical_run_one_argon_silicon_factory")
fi

command -v valgrind >/dev/null || { echo "large_counts.sh: valgrind is needed" >&2; exit 2; }
cmake --workflow --preset release >/dev/null
program=$root/build/release/werksverbundplan

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
printf '%-40s %12s %12s %7s\n' "instructions:" "counts 1" "2147483647" "ratio"
for scenario in "${scenarios[@]}"; do
  name=$(basename "$scenario")
  args=()
  if [ -f "$scenario/args" ]; then
    while IFS= read -r line || [ -n "$line" ]; do args+=("$line"); done <"$scenario/args"
  fi
  counts=()
  for count in "         1" 2147483647; do
    dir=$work/$name.${count// /}
    mkdir -p "$dir"
    [ -d "$scenario/before" ] && cp -R "$scenario/before/." "$dir/"
    awk -v count="$count" '/^[0-9]+\r?$/ { print count; next } { print }' \
      "$scenario/stdin" >"$dir.stdin"
    run_status=0
    (cd "$dir" && env -i valgrind --tool=callgrind --callgrind-out-file=/dev/null \
       --log-file="$dir.log" "$program" "${args[@]}" <"$dir.stdin" >/dev/null 2>&1) ||
      run_status=$?
    if [ "$run_status" -ne 0 ]; then
      echo "large_counts.sh: $name with counts ${count// /}: exit status $run_status" >&2
      status=1
    fi
    counts+=("$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$dir.log")")
  done
  ratio=$(awk -v s="${counts[0]}" -v l="${counts[1]}" 'BEGIN {printf "%.3f", l / s}')
  printf '%-40s %12s %12s %7s\n' "$name" "${counts[0]}" "${counts[1]}" "$ratio"
  if awk -v r="$ratio" 'BEGIN {exit !(r > 1.10)}'; then
    echo "large_counts.sh: $name: counts of 2147483647 cost $ratio times the counts of 1" >&2
    status=1
  fi
done
exit $status
