#!/usr/bin/env bash
# Two builds of the program plan the same: COUNT random plans (random switches, counts from 0 to
# large, negative, hex, octal, real and non-numeric answers) run through both in fresh working
# directories, and console output, error output, exit status and every file must be the same
# bytes. The plans are made from SEED, so a failure can be repeated.
# Usage: compare_builds.sh COUNT SEED REFERENCE_PROGRAM PROGRAM [WRAPPER...]
set -u
count=$1
RANDOM=$2
reference=$3
program=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/checks.sh"

switches=(-h -br -xl -or -d -m -es)
# One answer line: mostly counts, some of every other kind the dialogue meets.
answer() {
  local kind=$((RANDOM % 22))
  case $kind in
    0 | 1 | 2 | 3 | 4 | 5 | 6) echo $((RANDOM % 12)) ;;
    7 | 8 | 9) echo $((RANDOM % 400)) ;;
    10) echo $((RANDOM * 32768 + RANDOM)) ;;
    11) echo -$((RANDOM % 50)) ;;
    12) printf '0x%x\n' $((RANDOM % 300)) ;;
    13) printf '0%o\n' $((RANDOM % 64)) ;;
    14) echo "$((RANDOM % 3000)).$((RANDOM % 1000))" ;;
    15) echo "$((RANDOM % 90))e$((RANDOM % 12))" ;;
    16 | 20 | 21) echo "j n a b p s t u x J B ja" | tr ' ' '\n' | sed -n "$((RANDOM % 12 + 1))p" ;;
    17) echo "$((RANDOM % 20)) $((RANDOM % 20))" ;;
    18) echo "-$((RANDOM % 9000)).$((RANDOM % 100))" ;;
    19) echo $((RANDOM % 9))$'\x20'x ;;
  esac
}

for plan in $(seq "$count"); do
  dir=$work/plan$plan
  mkdir -p "$dir/reference/run" "$dir/program/run"
  args=()
  for s in "${switches[@]}"; do
    [ $((RANDOM % 3)) = 0 ] && args+=("$s")
  done
  # Enough lines for every question of the longest dialogue; j/n and race letters come up among
  # them, as an impatient user's would, or the input ends at a question.
  for _ in $(seq 100); do answer; done >"$dir/stdin"
  for side in reference program; do
    if [ $side = reference ]; then
      (cd "$dir/$side/run" && "$reference" "${args[@]}" <"$dir/stdin" >../stdout 2>../stderr)
    else
      (cd "$dir/$side/run" && "$@" "$program" "${args[@]}" <"$dir/stdin" >../stdout 2>../stderr)
    fi
    echo $? >"$dir/$side/exit"
  done
  problems=()
  for f in stdout stderr exit; do
    cmp -s "$dir/reference/$f" "$dir/program/$f" || problems+=("$f differs")
  done
  [ "$(ls -A "$dir/reference/run")" = "$(ls -A "$dir/program/run")" ] ||
    problems+=("files: $(ls -A "$dir/program/run" | tr '\n' ' ') not $(ls -A "$dir/reference/run" | tr '\n' ' ')")
  for f in $(ls -A "$dir/reference/run"); do
    cmp -s "$dir/reference/run/$f" "$dir/program/run/$f" || problems+=("$f differs")
  done
  if [ ${#problems[@]} -gt 0 ]; then
    kept=$(mktemp -d "${TMPDIR:-/tmp}/wvp-differing-plan.XXXXXX")
    cp -R "$dir/." "$kept/"
    problems+=("(args: ${args[*]}; both runs kept in $kept)")
  fi
  check "random_plan_$plan" "${problems[@]}"
done
echo "random plans: $passed same, $failed differ"
[ "$failed" -eq 0 ]
