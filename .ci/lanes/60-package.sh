#!/usr/bin/env bash
# The Debian package of the release build, unpacked and its program run as a user would, then
# lintian: every tag is shown down to the pedantic ones, and any error or warning fails the lane;
# the two overrides of cmake/debian/lintian-overrides are shown with their reasons.
set -euo pipefail
started=$SECONDS
cmake --workflow --preset release
(cd build/release && cpack -G DEB)
bash tests/distribution/package_test.sh build/release
deb=$(ls build/release/werksverbundplan_*.deb)
echo "lintian $(lintian --version | sed 's/^Lintian v//') on $deb:"
lintian --display-info --pedantic --fail-on error,warning "$deb"
# The overridden tags, each with its reason (shown apart: with --show-overrides they would count).
lintian --show-overrides "$deb" | grep -B 8 '^O:' || true
echo "package lane: $((SECONDS - started)) s"
