#!/usr/bin/env bash
# The benchmarks, the run recorder and the I/O floor must build; the benchmarks run briefly so
# that a broken one shows. compare.sh then checks that the floor still writes exactly what the
# release program writes, and logs the instruction counts of both. The bound on the ratio is
# looser than the 1.5 measured on the development machine, since the start-up that both share
# differs between processors; it catches a run that grows work of its own again.
set -euo pipefail
cmake --workflow --preset bench
build/bench/bench/wvp_bench --benchmark_min_time=0.01 >/dev/null
bash bench/compare.sh --max-ratio 1.7
