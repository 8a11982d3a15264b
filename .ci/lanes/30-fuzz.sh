#!/usr/bin/env bash
# The libFuzzer targets under AddressSanitizer and UndefinedBehaviorSanitizer: the inputs kept
# from fixed findings are replayed, then each target fuzzes from its seed corpus for a bounded
# time. Any finding (crash, sanitizer report, failed check, timeout) fails the lane.
#   console_reads  the console's reading rules against a model, on an in-memory device
#   whole_run      whole runs on arbitrary arguments and answers, files in memory
#   console_pipe   whole runs whose answers reach the real console device through a pipe, in
#                  pieces of every size; inputs up to 1.1 MB, so that a line reaches the cap
#   faulty_files   whole runs whose directory file system fails its n-th open, lock, write,
#                  length, cut or close (a short write first), on a disk in memory
# First the seeds are checked against the golden scenarios (fuzz/make_seeds.py --check).
# The last two read the seeds of whole_run, whose format they extend by trailing bytes.
set -euo pipefail
cmake --workflow --preset fuzz
# The committed seeds must be those the scenarios and the program's reads give today.
python3 fuzz/make_seeds.py --check build/fuzz/tests/support/wvp_list_reads
seconds=${WVP_FUZZ_SECONDS:-30}
work=build/fuzz/run
rm -rf "$work"

# Seeds with a line at the 1 MiB cap and one byte beyond it, made here rather than kept in the
# repository: a first answer of digits, and a refused j/n answer whose rest is discarded. The
# last byte chooses the pipe's pieces.
long_seeds() {  # FOLDER
  local bytes name
  for bytes in 1048576 1048577; do
    name=$1/number_line_of_$bytes
    {
      printf '\0'
      printf 7
      head -c $((bytes - 1)) /dev/zero | tr '\0' 0
      printf '\n'
      for _ in $(seq 23); do printf '0\n'; done
      printf 'a\n\n\003'
    } >"$name"
    name=$1/refused_answer_of_$bytes
    {
      printf -- '-d\0'
      head -c "$bytes" /dev/zero | tr '\0' x
      printf '\nn\n\004'
    } >"$name"
  done
}

for target in console_reads whole_run console_pipe faulty_files; do
  fuzzer=build/fuzz/fuzz/${target}_fuzzer
  mkdir -p "$work/$target/corpus" "$work/$target/findings"
  seeds=fuzz/corpus/$target
  dict=fuzz/$target.dict
  options=()
  case $target in
    console_pipe | faulty_files)
      seeds=fuzz/corpus/whole_run
      dict=fuzz/whole_run.dict
      ;;
  esac
  if [ "$target" = console_pipe ]; then
    options+=(-max_len=1100000)
    long_seeds "$work/$target/corpus"
  fi
  if compgen -G "fuzz/regressions/$target/*" >/dev/null; then
    "$fuzzer" fuzz/regressions/$target/*
  fi
  # New inputs go to the work corpus; the committed seeds are only read.
  if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${options[@]}" \
      -dict="$dict" -print_final_stats=1 \
      -artifact_prefix="$work/$target/findings/" \
      "$work/$target/corpus" "$seeds" >"$work/$target/log" 2>&1; then
    tail -n 60 "$work/$target/log"
    echo "fuzz lane: $target found a fault; the input is in $work/$target/findings/" >&2
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target/log")
  echo "fuzz lane: $target ran $runs inputs in ${seconds}s without a finding"
done
