#!/usr/bin/env bash
# The Debian package of the release build, unpacked and its program run as a user would.
set -euo pipefail
cmake --workflow --preset release
(cd build/release && cpack -G DEB)
bash tests/distribution/package_test.sh build/release
