#!/usr/bin/env bash
# Two builds of one commit give the same bytes: the Windows program and the release program are
# built a second time, later and in folders of their own, and compared byte for byte with the
# windows and package lanes' builds (made here when missing), and so are both builds' ZIPs; the
# Debian source package is built a second time in build/again/deb and its .debs compared with the
# package lane's in build/deb.
set -euo pipefail
started=$SECONDS
again=build/again
rm -rf "$again"
for preset in windows release; do
  cmake --workflow --preset "$preset" >/dev/null
  cmake --preset "$preset" -B "$again/$preset" >/dev/null
  cmake --build "$again/$preset" >/dev/null
done
for dir in build "$again"; do
  (cd "$dir/windows" && cpack -G ZIP >/dev/null)
done
built=(build/deb/werksverbundplan_*.changes)
[ -f "${built[0]}" ] || bash tests/distribution/source_package.sh build/deb >/dev/null
bash tests/distribution/source_package.sh "$again/deb" >/dev/null
failed=0
for file in windows/werksverbundplan.exe windows/werksverbundplan-*-win64.zip \
    release/werksverbundplan deb/werksverbundplan_*.deb deb/werksverbundplan-dbgsym_*.deb; do
  # The package names hold the version: each pattern matches one file.
  first=(build/$file)
  second=("$again"/$file)
  if cmp -s "${first[0]}" "${second[0]}"; then
    echo "same bytes: ${first[0]} ($(wc -c <"${first[0]}") bytes)"
  else
    echo "FAIL: ${first[0]} and ${second[0]} differ: $(cmp "${first[0]}" "${second[0]}" 2>&1 | head -n 1)"
    failed=1
  fi
done
echo "reproducible lane: $((SECONDS - started)) s"
exit "$failed"
