#!/usr/bin/env bash
# Counts the instructions of a whole run of the release program and of the I/O floor
# (bench/floor.c) on the same answers, with valgrind's callgrind, and prints the ratio.
#
# Usage: bench/compare.sh [--max-ratio R] [SCENARIO_DIR...]
# A scenario directory holds `args` (one argument a line), `stdin` and optionally `before/`, as
# in tests/golden; without any, the typical plan and the plan with every switch are measured.
# Both programs run in an empty environment (its size would otherwise add to both counts) and in
# fresh working directories; their console output, error output, exit status and files must be
# identical, or the comparison fails. With --max-ratio the script also fails when a ratio is
# above R. Builds the release and bench presets first (nothing to do when they are current).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

max_ratio=
if [ "${1:-}" = --max-ratio ]; then
  max_ratio=$2
  shift 2
fi
scenarios=("$@")
if [ ${#scenarios[@]} -eq 0 ]; then
  scenarios=(tests/golden/typical_run_one_argon_silicon_factory
             tests/golden/all_switches_in_command_order)
fi

command -v valgrind >/dev/null || { echo "compare.sh: valgrind is needed" >&2; exit 2; }
cmake --workflow --preset release >/dev/null
cmake --workflow --preset bench >/dev/null
program=$root/build/release/werksverbundplan
floor=$root/build/bench/bench/wvp_floor
record=$root/build/bench/bench/wvp_record

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs "$@" in directory $1 under callgrind with the scenario's input; prints the instructions.
instructions() {
  local dir=$1 log=$2
  shift 2
  (cd "$dir" && env -i valgrind --tool=callgrind --callgrind-out-file=/dev/null \
     --log-file="$log" "$@" <"$scenario/stdin" >"$dir.stdout" 2>"$dir.stderr"; echo $? >"$dir.exit")
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$log"
}

syscalls() {
  local dir=$1
  shift
  command -v strace >/dev/null || { echo "-"; return; }
  rm -rf "$dir" && mkdir -p "$dir"
  [ -d "$scenario/before" ] && cp -R "$scenario/before/." "$dir/"
  (cd "$dir" && env -i strace -f -c -o "$dir.strace" "$@" <"$scenario/stdin" >/dev/null 2>&1) || true
  awk '$NF == "total" {print $(NF-1) ~ /^[0-9]+$/ ? $(NF-1) : $(NF-2)}' "$dir.strace"
}

status=0
printf '%-40s %12s %12s %7s %17s\n' "instructions, system calls:" "program" "floor" "ratio" "calls prog/floor"
for scenario in "${scenarios[@]}"; do
  scenario=$(cd "$scenario" && pwd)
  name=$(basename "$scenario")
  args=()
  if [ -f "$scenario/args" ]; then
    while IFS= read -r line || [ -n "$line" ]; do args+=("$line"); done <"$scenario/args"
  fi
  script=$work/$name.script
  "$record" "$scenario/args" "$scenario/stdin" "$script"
  for side in program floor; do
    mkdir -p "$work/$name/$side"
    [ -d "$scenario/before" ] && cp -R "$scenario/before/." "$work/$name/$side/"
  done
  p=$(instructions "$work/$name/program" "$work/$name.program.log" "$program" "${args[@]}")
  f=$(instructions "$work/$name/floor" "$work/$name.floor.log" "$floor" "$script")
  for part in stdout stderr exit; do
    if ! cmp -s "$work/$name/program.$part" "$work/$name/floor.$part"; then
      echo "compare.sh: $name: the floor's $part differs from the program's" >&2
      status=1
    fi
  done
  if ! diff -r "$work/$name/program" "$work/$name/floor" >/dev/null; then
    echo "compare.sh: $name: the floor's files differ from the program's" >&2
    status=1
  fi
  sp=$(syscalls "$work/$name/program.sys" "$program" "${args[@]}")
  sf=$(syscalls "$work/$name/floor.sys" "$floor" "$script")
  ratio=$(awk -v p="$p" -v f="$f" 'BEGIN {printf "%.2f", p / f}')
  printf '%-40s %12s %12s %7s %17s\n' "$name" "$p" "$f" "$ratio" "$sp/$sf"
  if [ -n "$max_ratio" ] && awk -v r="$ratio" -v m="$max_ratio" 'BEGIN {exit !(r > m)}'; then
    echo "compare.sh: $name: ratio $ratio is above $max_ratio" >&2
    status=1
  fi
done
exit $status
