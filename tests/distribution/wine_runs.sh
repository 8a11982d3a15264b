#!/usr/bin/env bash
# The Windows program under Wine: every golden whole run (console CR LF read as LF, files byte
# for byte, exit statuses exact), then what differs on Windows: the console's own line ends,
# answers typed with CR LF, and the C library's reading and printing of real numbers.
# Runs inside wine_session.sh, starting one when none is running.
# Usage: wine_runs.sh PROGRAM.exe
set -u
here=$(cd "$(dirname "$0")" && pwd)
if [ "${WVP_WINE_SESSION:-}" != 1 ]; then
  exec bash "$here/wine_session.sh" bash "$0" "$@"
fi
program=$(realpath "$1")
golden=$(realpath "$here/../golden")
example=$golden/example_plan
mapfile -t example_args <"$example/args"

status=0
WVP_CONSOLE_CRLF=1 bash "$here/../run_golden.sh" "$golden" "$program" wine || status=1

source "$here/checks.sh"

# Runs the program in a fresh directory DIR with stdin from FILE and the remaining arguments.
run_in() {  # DIR STDIN ARG...
  local dir=$1 input=$2
  shift 2
  mkdir -p "$dir/run"
  (cd "$dir/run" && wine "$program" "$@" <"$input" >"$dir/stdout" 2>"$dir/stderr")
  echo $? >"$dir/exit"
}

# Problems of a run of the example plan against its golden files, the console read as LF.
example_problems() {  # DIR
  local dir=$1 f
  tr -d '\r' <"$dir/stdout" | cmp -s - "$example/stdout" || echo "stdout differs"
  [ -s "$dir/stderr" ] && echo "stderr not empty"
  [ "$(cat "$dir/exit")" = "$(tr -d '[:space:]' <"$example/exit")" ] || echo "exit $(cat "$dir/exit")"
  [ "$(ls -A "$dir/run")" = "$(ls -A "$example/files")" ] || echo "files: $(ls -A "$dir/run" | tr '\n' ' ')"
  for f in $(ls -A "$example/files"); do
    cmp -s "$dir/run/$f" "$example/files/$f" || echo "$f differs"
  done
}

# The console is in text mode: every line end it shows is CR LF, none bare, none doubled.
run_in "$work/console" "$example/stdin" "${example_args[@]}"
line_ends=$(tr -cd '\n' <"$work/console/stdout" | wc -c)
crlf_ends=$(grep -c $'\r$' "$work/console/stdout")
problems=()
[ "$line_ends" -gt 0 ] || problems+=("no console lines")
[ "$crlf_ends" = "$line_ends" ] || problems+=("$crlf_ends of $line_ends console line ends are CR LF")
grep -q $'\r\r' "$work/console/stdout" && problems+=("doubled CR on the console")
while IFS= read -r problem; do problems+=("$problem"); done < <(example_problems "$work/console")
check console_line_ends_are_crlf "${problems[@]}"

# Answers typed on Windows end with CR LF; each arrives as one line end.
sed 's/$/\r/' "$example/stdin" >"$work/crlf_stdin"
run_in "$work/crlf" "$work/crlf_stdin" "${example_args[@]}"
problems=()
while IFS= read -r problem; do problems+=("$problem"); done < <(example_problems "$work/crlf")
check typed_crlf_is_one_line_end "${problems[@]}"

# Text mode also ends console input at Ctrl-Z, as Ctrl-Z Enter does in a console window; the
# answers behind it are never read, so the run ends at its first question as at end of input.
ended=$golden/end_of_input_at_transcript_question
mapfile -t ended_args <"$ended/args"
{
  printf '\032'
  cat "$example/stdin"
} >"$work/ctrl_z_stdin"
run_in "$work/ctrl_z" "$work/ctrl_z_stdin" "${ended_args[@]}"
problems=()
tr -d '\r' <"$work/ctrl_z/stdout" | cmp -s - "$ended/stdout" || problems+=("stdout differs")
tr -d '\r' <"$work/ctrl_z/stderr" | cmp -s - "$ended/stderr" || problems+=("stderr differs")
[ "$(cat "$work/ctrl_z/exit")" = "$(tr -d '[:space:]' <"$ended/exit")" ] || problems+=("exit $(cat "$work/ctrl_z/exit")")
[ -z "$(ls -A "$work/ctrl_z/run")" ] || problems+=("files written")
check ctrl_z_ends_console_input "${problems[@]}"

# msvcrt's strtof rounds through double and its printf has digits of its own; MinGW's replace
# them. The manual ore and silicon demands are read as real numbers and printed in the dump.
real_demands() {  # NAME ORE SILICON EXPECTED_ME EXPECTED_MS
  local dir="$work/$1" dump
  {
    for _ in $(seq 24); do echo 0; done  # plants, mines and factories
    printf 'a\n0\n0\n0\n0\n%s\n%s\n\n' "$2" "$3"  # race, energy, solar plants, ore, silicon, Enter
  } >"$work/$1.stdin"
  run_in "$dir" "$work/$1.stdin" -br -m
  dump="$dir/run/Eingaben-Variablen.txt"
  problems=()
  [ "$(cat "$dir/exit")" = 0 ] || problems+=("exit $(cat "$dir/exit")")
  [ -s "$dir/stderr" ] && problems+=("stderr not empty")
  grep -a -q -x "ME: $4"$'\r' "$dump" || problems+=("no 'ME: $4' in the dump")
  grep -a -q -x "MS: $5"$'\r' "$dump" || problems+=("no 'MS: $5' in the dump")
  check "$1" "${problems[@]}"
}
# Just above the midpoint of two floats: rounding through double lands on it and then on 33554432.
# The largest float has 39 digits, all of them exact.
real_demands reals_rounded_once 33554434.0000000001 3.4028235e38 \
  33554436 340282346638528859811704183484516925440
real_demands reals_infinite_and_negative_zero 1e39 -1e-30 inf -0

# Arguments are taken from the UTF-16 command line as UTF-8: full-width letters, which the ANSI
# arguments would turn into x, l and D by best fit, select no switch, nor does "äd" (in UTF-8
# its second byte is no d); ASCII spellings still do. The first line of the dump names the
# switches a run selected. Wine reads the arguments handed to it as UTF-8 only in a UTF-8 locale.
selected_switches() {  # NAME EXPECTED ARG...
  local name=$1 expected=$2 header
  shift 2
  printf 'n\n' >"$work/$name.stdin"
  LC_ALL=C.UTF-8 run_in "$work/$name" "$work/$name.stdin" -br "$@"
  header=$(head -n 1 "$work/$name/run/Eingaben-Variablen.txt" 2>/dev/null | tr -d '\r')
  problems=()
  [ "$header" = "Kommandozeilenparameter: BR$expected" ] || problems+=("dump header '$header'")
  check "$name" "${problems[@]}"
}
selected_switches full_width_letters_select_nothing "" -ｘｌ -Ｄ äd
selected_switches ascii_spellings_still_select " XL D" -XL /d

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] || status=1
exit "$status"
