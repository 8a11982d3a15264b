#!/usr/bin/env bash
# The Debian source package, built by dpkg-buildpackage from the orig tarball of HEAD in
# build/deb, then its .deb unpacked and its program run as a user would, and lintian on the
# .changes: any error or warning fails the lane, and the overrides of debian/ are shown with
# their reasons. The release build is the plain `cmake --install` that the package test compares.
set -euo pipefail
started=$SECONDS
cmake --workflow --preset release
bash tests/distribution/source_package.sh build/deb
bash tests/distribution/package_test.sh build/deb build/release
bash tests/distribution/lintian.sh build/deb/werksverbundplan_*.changes
echo "package lane: $((SECONDS - started)) s"
