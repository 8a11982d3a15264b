#!/usr/bin/env bash
# The benchmarks, the run recorder and the I/O floor must build; the benchmarks run briefly so
# that a broken one shows. Nobody waits for a run of the planner, so the gates below only guard
# against gross regressions, counted in instructions so that a busy machine cannot fail them:
# compare.sh checks that the floor still writes exactly what the release program writes and that
# the typical plan costs at most 3 times the floor's instructions. The plan with every switch
# writes 6 KB of files, which the program translates byte by byte and the floor only copies: it
# stands at about 7 times and is held below 9. large_counts.sh checks that counts of 2147483647
# cost at most 10 % more instructions than counts of 1.
set -euo pipefail
cmake --workflow --preset bench
build/bench/bench/wvp_bench --benchmark_min_time=0.01 >/dev/null
bash bench/compare.sh --max-ratio 3 tests/golden/typical_run_one_argon_silicon_factory
bash bench/compare.sh --max-ratio 9 tests/golden/all_switches_in_command_order
bash bench/large_counts.sh
