#!/usr/bin/env bash
# The libFuzzer targets under AddressSanitizer and UndefinedBehaviorSanitizer: the inputs kept
# from fixed findings are replayed, then each target fuzzes from its seed corpus for a bounded
# time. Any finding (crash, sanitizer report, failed check, timeout) fails the lane.
set -euo pipefail
cmake --workflow --preset fuzz
seconds=${WVP_FUZZ_SECONDS:-30}
work=build/fuzz/run
rm -rf "$work"
for target in console_reads whole_run; do
  fuzzer=build/fuzz/fuzz/${target}_fuzzer
  mkdir -p "$work/$target/corpus" "$work/$target/findings"
  if compgen -G "fuzz/regressions/$target/*" >/dev/null; then
    "$fuzzer" fuzz/regressions/$target/*
  fi
  # New inputs go to the work corpus; the committed seeds are only read.
  if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -dict="fuzz/$target.dict" -print_final_stats=1 \
      -artifact_prefix="$work/$target/findings/" \
      "$work/$target/corpus" "fuzz/corpus/$target" >"$work/$target/log" 2>&1; then
    tail -n 60 "$work/$target/log"
    echo "fuzz lane: $target found a fault; the input is in $work/$target/findings/" >&2
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target/log")
  echo "fuzz lane: $target ran $runs inputs in ${seconds}s without a finding"
done
