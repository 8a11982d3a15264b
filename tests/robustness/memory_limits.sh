#!/usr/bin/env bash
# Input that would make memory grow, through the release program: answer lines of 1 GiB, with and
# without a line end, generated into a pipe while the program reads them, and /dev/zero. Each
# run must stop at the line cap with its message and exit status 1, print nothing beyond the
# prompt it stood at, stay within 4 MiB of peak memory and, under a 64 MiB address-space limit,
# never abort. A whole plan must run under that limit too. The sanitizers reserve far more address
# space than that, so this runs on the release build only, outside the test suites.
# Usage: memory_limits.sh PROGRAM
set -u
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
golden=$here/../golden
source "$here/../distribution/checks.sh"

command -v /usr/bin/time >/dev/null || { echo "memory_limits: /usr/bin/time is needed (apt-get install time)"; exit 2; }

peak_limit_kb=4096
address_limit_kb=65536
gib=1073741824
cap_message=$'\nwerksverbundplan: Eingabezeile laenger als 1 MiB'

# A line of 1 GiB: FIRST, then BYTE repeated, then the line end when END is "lf". It is made as
# the program reads it, and goes away when the program stops reading.
long_line() {  # FIRST BYTE END
  printf '%s' "$1"
  head -c "$gib" /dev/zero | tr '\0' "$2"
  [ "$3" = lf ] && printf '\n'
}

# Runs the program in a fresh folder under the address-space limit and /usr/bin/time, its input
# from the command's output; leaves stdout, stderr, exit and peak (kB) in $work/NAME.
run_limited() {  # NAME INPUT_COMMAND ARG...
  local name=$1 input=$2
  shift 2
  local dir=$work/$name
  mkdir -p "$dir/run"
  (
    cd "$dir/run" || exit 126
    # The deadline only ends a run that would never stop.
    $input | (ulimit -v "$address_limit_kb" &&
      exec timeout 60 /usr/bin/time -v -o "$dir/time" "$program" "$@") >"$dir/stdout" 2>"$dir/stderr"
    echo "${PIPESTATUS[1]}" >"$dir/exit"
  )
  sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$dir/time" >"$dir/peak"
}

# The output of a run on the answers of INPUT_COMMAND, which go on past the prompt where the
# long line stood, to compare the stopped run with.
reference_output() {  # NAME INPUT_COMMAND ARG...
  local dir=$work/$1.reference input=$2
  shift 2
  mkdir -p "$dir"
  (cd "$dir" && $input | "$program" "$@" >"$dir/stdout" 2>/dev/null)
  cat "$dir/stdout"
}

# The checks of a run that must stop at the cap.
capped_problems() {  # NAME REFERENCE_INPUT_COMMAND ARG...
  local name=$1 dir=$work/$1 size peak
  shift
  [ "$(cat "$dir/exit")" = 1 ] || echo "exit $(cat "$dir/exit")"
  [ "$(cat "$dir/stderr")" = "$cap_message" ] || echo "stderr: $(head -c 200 "$dir/stderr")"
  # The message ends with its line end; $(...) drops it above.
  [ "$(tail -c 1 "$dir/stderr" | od -An -c | tr -d ' ')" = '\n' ] || echo "stderr without its line end"
  size=$(wc -c <"$dir/stdout")
  [ "$size" -gt 0 ] || echo "no console output"
  reference_output "$name" "$@" >"$dir/reference"
  cmp -s -n "$size" "$dir/stdout" "$dir/reference" || echo "stdout is not the start of the dialogue"
  [ "$size" -lt "$(wc -c <"$dir/reference")" ] || echo "stdout went on past the prompt"
  peak=$(cat "$dir/peak")
  [ -n "$peak" ] && [ "$peak" -le "$peak_limit_kb" ] || echo "peak memory ${peak:-unknown} kB"
}

report() {  # NAME
  echo "$1: exit $(cat "$work/$1/exit"), peak $(cat "$work/$1/peak") kB"
}

# A number answer of 1 GiB digits; an answer to a j/n question refused at its first letter, whose
# rest is then discarded; both with and without a line end. A real answer (the manual ore demand
# of -m) of 1 GiB digits, which the reader takes digit by digit.
number_lf() { long_line 7 0 lf; }
number_open() { long_line 7 0 none; }
refused_lf() { long_line x y lf; }
refused_open() { long_line x y none; }
before_manual_ore() {
  for _ in $(seq 24); do echo 0; done
  printf 'a\n0\n0\n0\n0\n'
}
real_lf() {
  before_manual_ore
  long_line 7 0 lf
}
zeros() { cat /dev/zero; }
# Answers that go on past the prompt of the long line: "n" is refused by a number prompt and
# accepted by a j/n question.
refused_number() { printf 'n\n'; }
whole_manual_plan() {
  before_manual_ore
  printf '0\n0\n\n'
}

for case in number_lf number_open; do
  run_limited "$case" "$case"
  check "$case" $(capped_problems "$case" refused_number | tr ' ' '_')
  report "$case"
done
for case in refused_lf refused_open; do
  run_limited "$case" "$case" -d
  check "$case" $(capped_problems "$case" refused_number -d | tr ' ' '_')
  report "$case"
done
run_limited real_lf real_lf -m
check real_lf $(capped_problems real_lf whole_manual_plan -m | tr ' ' '_')
report real_lf
run_limited dev_zero zeros
check dev_zero $(capped_problems dev_zero refused_number | tr ' ' '_')
report dev_zero

# /dev/zero itself as standard input: the bytes the program reads before it stops.
if command -v strace >/dev/null; then
  mkdir -p "$work/zero_read/run"
  (cd "$work/zero_read/run" && ulimit -v "$address_limit_kb" &&
    exec timeout 60 strace -o "$work/zero_read/trace" -e trace=read "$program" \
      </dev/zero >/dev/null 2>"$work/zero_read/stderr")
  zero_exit=$?
  read_bytes=$(awk -F' = ' '/^read\(0,/ && $NF ~ /^[0-9]+$/ {sum += $NF} END {print sum + 0}' \
    "$work/zero_read/trace")
  problems=()
  [ "$zero_exit" = 1 ] || problems+=("exit_$zero_exit")
  # The cap is reached at byte 1,048,577; the rest of the last buffer's read may come with it.
  [ "$read_bytes" -gt 1048576 ] && [ "$read_bytes" -le $((1048576 + 65536)) ] ||
    problems+=("read_${read_bytes}_bytes")
  check dev_zero_read_bytes "${problems[@]}"
  echo "dev_zero_read_bytes: $read_bytes bytes read from /dev/zero"
else
  echo "memory_limits: strace missing, bytes read from /dev/zero not counted"
  failed=$((failed + 1))
fi

# A whole plan in the same limit, its console output and exit status as in the golden run.
example=$golden/example_plan
mapfile -t example_args <"$example/args"
plan_input() { cat "$example/stdin"; }
run_limited whole_plan plan_input "${example_args[@]}"
problems=()
[ "$(cat "$work/whole_plan/exit")" = "$(tr -d '[:space:]' <"$example/exit")" ] ||
  problems+=("exit_$(cat "$work/whole_plan/exit")")
cmp -s "$work/whole_plan/stdout" "$example/stdout" || problems+=("stdout_differs")
[ -s "$work/whole_plan/stderr" ] && problems+=("stderr_not_empty")
check whole_plan_in_64_mib "${problems[@]}"
report whole_plan

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
