#!/usr/bin/env bash
# The Debian package of the release build, unpacked and its program run as a user would, then
# lintian: every tag is shown down to the pedantic ones, and any error or warning fails the lane.
set -euo pipefail
started=$SECONDS
cmake --workflow --preset release
(cd build/release && cpack -G DEB)
bash tests/distribution/package_test.sh build/release
deb=$(ls build/release/werksverbundplan_*.deb)
echo "lintian $(lintian --version | sed 's/^Lintian v//') on $deb:"
lintian --display-info --pedantic --show-overrides --fail-on error,warning "$deb"
echo "package lane: $((SECONDS - started)) s"
