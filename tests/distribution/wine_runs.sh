#!/usr/bin/env bash
# The Windows program under Wine: every golden whole run (console CR LF read as LF, files byte
# for byte, exit statuses exact), then what differs on Windows: the console's own line ends,
# answers typed with CR LF, the C library's reading and printing of real numbers, the line cap,
# the reasons of a lost record or console output, and two runs in one folder.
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

# The line cap counts alike on every build: text mode drops the CR of a CR LF, and the cap leaves
# a CR directly before the LF out of the count, so 1,048,576 bytes and CR LF are read and one more
# byte is refused; a CR that no LF follows counts.
long_line() {  # NAME DIGITS LINE_END EXPECTED_EXIT
  {
    printf 7
    head -c $(($2 - 1)) /dev/zero | tr '\0' 0
    printf "$3"
    for _ in $(seq 23); do printf '0\n'; done
    printf 'a\n\n'
  } >"$work/$1.stdin"
  run_in "$work/$1" "$work/$1.stdin"
  problems=()
  [ "$(cat "$work/$1/exit")" = "$4" ] || problems+=("exit $(cat "$work/$1/exit")")
  if [ "$4" = 0 ]; then
    [ -s "$work/$1/stderr" ] && problems+=("stderr not empty")
  else
    [ "$(tr -d '\r' <"$work/$1/stderr")" = $'\nwerksverbundplan: Eingabezeile laenger als 1 MiB' ] ||
      problems+=("stderr: $(head -c 200 "$work/$1/stderr")")
  fi
  check "$1" "${problems[@]}"
}
long_line line_cap_with_crlf_accepted 1048576 '\r\n' 0
long_line line_cap_with_crlf_one_byte_beyond 1048577 '\r\n' 1
long_line line_cap_carriage_return_inside_the_line 1048576 '\r0\n' 1

# The reasons are those of the Linux build. The folder in the message is Wine's name for it.
reason_problems() {  # DIR EXPECTED_STDERR_WITHOUT_CR
  [ "$(cat "$1/exit")" = 1 ] || echo "exit $(cat "$1/exit")"
  [ "$(tr -d '\r' <"$1/stderr")" = "$2" ] || echo "stderr: $(tr -d '\r' <"$1/stderr")"
}
folder_of() {  # DIR: Wine's drive Z: is the Linux root
  printf 'Z:%s' "$(realpath "$1" | tr / '\\')"
}
mkdir -p "$work/folder/run/Ergebnis.txt"
run_in "$work/folder" "$example/stdin" "${example_args[@]}"
message="werksverbundplan: Datei Ergebnis.txt im Ordner $(folder_of "$work/folder/run") nicht geschrieben: ist ein Ordner"
mapfile -t problems < <(reason_problems "$work/folder" $'\n'"$message")
cmp -s "$work/folder/run/Eingaben.txt" "$example/files/Eingaben.txt" || problems+=("Eingaben.txt differs")
check folder_of_the_name_is_ist_ein_ordner "${problems[@]}"

# A symbolic link to itself, which Windows gives up resolving.
mkdir -p "$work/link_loop/run"
ln -s Ergebnis.txt "$work/link_loop/run/Ergebnis.txt"
run_in "$work/link_loop" "$example/stdin" "${example_args[@]}"
message="werksverbundplan: Datei Ergebnis.txt im Ordner $(folder_of "$work/link_loop/run") nicht geschrieben: zu viele symbolische Verknuepfungen"
mapfile -t problems < <(reason_problems "$work/link_loop" $'\n'"$message")
cmp -s "$work/link_loop/run/Eingaben.txt" "$example/files/Eingaben.txt" || problems+=("Eingaben.txt differs")
check link_loop_is_zu_viele_symbolische_verknuepfungen "${problems[@]}"

# A pipe whose reader has gone before the program writes to it.
mkdir -p "$work/pipe/run"
(cd "$work/pipe/run" && python3 -c '
import os, subprocess, sys
reader, writer = os.pipe()
os.close(reader)
with open(sys.argv[2], "rb") as answers, open("../stderr", "wb") as errors:
    code = subprocess.run(["wine", sys.argv[1]] + sys.argv[3:], stdin=answers, stdout=writer,
                          stderr=errors).returncode
open("../exit", "w").write(str(code))' "$program" "$example/stdin" "${example_args[@]}")
mapfile -t problems < <(reason_problems "$work/pipe" \
  $'\nwerksverbundplan: Konsolenausgabe nicht vollstaendig geschrieben: Leser der Ausgabe beendet')
cmp -s "$work/pipe/run/Ergebnis.txt" "$example/files/Ergebnis.txt" || problems+=("Ergebnis.txt differs")
check closed_pipe_is_leser_der_ausgabe_beendet "${problems[@]}"

# Two runs in one folder: the first waits at the crystal-race question, its answers coming
# through a FIFO this script keeps open; it holds its transcript by the share mode meanwhile.
# Waiting here is for the run's output, with a deadline, never a fixed time.
first_waits() {  # DIR: starts the first run; sets first_pid
  local dir=$1
  mkdir -p "$dir/run"
  mkfifo "$dir/answers"
  (cd "$dir/run" && exec wine "$program" "${example_args[@]}" <"$dir/answers" >"$dir/first_stdout" 2>"$dir/first_stderr") &
  first_pid=$!
  exec {answers}>"$dir/answers"
  head -n -1 "$example/stdin" >&"$answers"
  for _ in $(seq 600); do
    [ "$(tail -c 12 "$dir/first_stdout" 2>/dev/null)" = "=unbekannt) " ] && return 0
    sleep 0.1
  done
  return 1
}
dir=$work/two_runs
problems=()
first_waits "$dir" || problems+=("the first run never reached the crystal race")
(cd "$dir/run" && wine "$program" "${example_args[@]}" <"$example/stdin" >"$dir/stdout" 2>"$dir/stderr")
echo $? >"$dir/exit"
message="werksverbundplan: Datei Eingaben.txt im Ordner $(folder_of "$dir/run") nicht geschrieben: von einem anderen Lauf belegt"
while IFS= read -r problem; do problems+=("second: $problem"); done < <(reason_problems "$dir" $'\n'"$message")
tr -d '\r' <"$dir/stdout" | cmp -s - "$example/stdout" || problems+=("second: stdout differs")
cmp -s "$dir/run/Ergebnis.txt" "$example/files/Ergebnis.txt" || problems+=("second: Ergebnis.txt differs")
tail -n 1 "$example/stdin" >&"$answers"
exec {answers}>&-
wait "$first_pid"
first_exit=$?
[ "$first_exit" = 0 ] || problems+=("first: exit $first_exit")
[ -s "$dir/first_stderr" ] && problems+=("first: stderr $(cat "$dir/first_stderr")")
for f in Eingaben.txt Ergebnis.txt; do
  cmp -s "$dir/run/$f" "$example/files/$f" || problems+=("first: $f differs")
done
check second_run_leaves_what_the_first_holds "${problems[@]}"

# A run killed at a question holds nothing afterwards.
dir=$work/killed
problems=()
first_waits "$dir" || problems+=("the first run never reached the crystal race")
kill -KILL "$first_pid"
wait "$first_pid" 2>/dev/null
exec {answers}>&-
run_in "$dir" "$example/stdin" "${example_args[@]}"
while IFS= read -r problem; do problems+=("$problem"); done < <(example_problems "$dir")
check killed_run_holds_nothing "${problems[@]}"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] || status=1
exit "$status"
