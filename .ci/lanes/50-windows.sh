#!/usr/bin/env bash
# The Windows console program: a static werksverbundplan.exe from MinGW-w64 with its version
# resource and icon, and its ZIP with the README, the licence and the example answers files.
# The imports and the resource are checked, and every golden whole run runs under Wine, in one
# Wine session for the lane.
set -euo pipefail
started=$SECONDS
cmake --workflow --preset windows
(cd build/windows && cpack -G ZIP)
zip=build/windows/werksverbundplan-1.7-win64.zip
top=werksverbundplan-1.7-win64
listing=$(cmake -E tar tf "$zip" | grep -v '/$' | sort | tr '\n' ' ')
expected="$top/LICENSE $top/README.md $top/examples/plan-ohne-d.txt $top/examples/plan.txt $top/werksverbundplan.exe "
if [ "$listing" != "$expected" ]; then
  echo "FAIL: $zip holds: $listing"
  exit 1
fi
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && cmake -E tar xf "$OLDPWD/$zip")
for f in LICENSE README.md examples/plan.txt examples/plan-ohne-d.txt; do
  cmp "$unpacked/$top/$f" "$f"
done
cmp "$unpacked/$top/werksverbundplan.exe" build/windows/werksverbundplan.exe
echo "werksverbundplan.exe: $(wc -c <build/windows/werksverbundplan.exe) bytes, $zip: $(wc -c <"$zip") bytes"
echo "windows build: $((SECONDS - started)) s"
bash tests/distribution/wine_session.sh ctest --preset windows
echo "windows lane: $((SECONDS - started)) s"
