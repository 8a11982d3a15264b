#!/usr/bin/env bash
# The Windows console program: a static werksverbundplan.exe from MinGW-w64 and its ZIP, the
# imports checked, and every golden whole run under Wine, in one Wine session for the lane.
set -euo pipefail
started=$SECONDS
cmake --workflow --preset windows
(cd build/windows && cpack -G ZIP)
zip=build/windows/werksverbundplan-1.7-win64.zip
listing=$(cmake -E tar tf "$zip" | sort | tr '\n' ' ')
if [ "$listing" != "werksverbundplan-1.7-win64/README.md werksverbundplan-1.7-win64/werksverbundplan.exe " ]; then
  echo "FAIL: $zip holds: $listing"
  exit 1
fi
echo "werksverbundplan.exe: $(wc -c <build/windows/werksverbundplan.exe) bytes, $zip: $(wc -c <"$zip") bytes"
echo "windows build: $((SECONDS - started)) s"
bash tests/distribution/wine_session.sh ctest --preset windows
