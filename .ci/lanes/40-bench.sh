#!/usr/bin/env bash
# The benchmarks, the run recorder and the I/O floor must build; the benchmarks run briefly
# so that a broken one shows.
set -euo pipefail
cmake --workflow --preset bench
build/bench/bench/wvp_bench --benchmark_min_time=0.01 >/dev/null
