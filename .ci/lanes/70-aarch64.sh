#!/usr/bin/env bash
# Another processor: the static program cross-built for aarch64 and run under qemu-aarch64. No
# fused multiply-add may reach the planner's code (the compiler would use one wherever it may),
# every golden whole run must pass, and random plans must come out byte for byte as on x86-64.
set -euo pipefail
started=$SECONDS
cmake --workflow --preset aarch64
cmake --workflow --preset release
program=$PWD/build/aarch64/werksverbundplan
if ! aarch64-linux-gnu-readelf -h "$program" | grep -q 'Machine:.*AArch64'; then
  echo "FAIL: $program is not an aarch64 program"
  exit 1
fi
fused=$(find build/aarch64/CMakeFiles -name '*.o' -exec aarch64-linux-gnu-objdump -d {} + |
  grep -cE '\bf(n?madd|n?msub)\b' || true)
if [ "$fused" != 0 ]; then
  echo "FAIL: $fused fused multiply-add instructions in the aarch64 objects"
  exit 1
fi
echo "aarch64 build: $((SECONDS - started)) s, no fused multiply-add"
# The golden runs and the comparison take a program to start; this one starts the aarch64
# build under the emulator.
emulated=$PWD/build/aarch64/werksverbundplan-qemu
printf '#!/bin/sh\nexec qemu-aarch64 %s "$@"\n' "$program" >"$emulated"
chmod +x "$emulated"
bash tests/run_golden.sh "$PWD/tests/golden" "$emulated"
bash tests/distribution/compare_builds.sh "${WVP_RANDOM_PLANS:-300}" 14 \
  "$PWD/build/release/werksverbundplan" "$emulated"
echo "aarch64 lane: $((SECONDS - started)) s"
