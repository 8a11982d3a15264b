#!/usr/bin/env bash
# Memory that must not grow with the input, on the release program: endless and 1 GiB answer
# lines within 4 MiB of peak memory and a 64 MiB address-space limit. Not in the sanitizer
# suite, whose own reservations would exceed that limit.
set -euo pipefail
cmake --workflow --preset release
bash tests/robustness/memory_limits.sh build/release/werksverbundplan
