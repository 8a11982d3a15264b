#!/usr/bin/env bash
# The Debian source package and its binary packages, built in OUT_DIR as from a clean tree: the
# orig tarball is HEAD without debian/, made by git archive as the README makes it, unpacked
# there, and the checkout's debian/ added (its tracked files as they stand, so that a change to
# the packaging can be tried before it is committed; a change anywhere else must be committed,
# or the tarball would lack it). What an earlier run left in OUT_DIR is removed first.
# Usage: source_package.sh OUT_DIR
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
cd "$source_dir"
if ! git diff --quiet HEAD -- . ':!debian'; then
  echo "FAIL: changes outside debian/ are not committed (the orig tarball is made from HEAD):"
  git diff --name-status HEAD -- . ':!debian'
  exit 1
fi
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
mkdir -p "$1"
out=$(cd "$1" && pwd)
rm -rf "$out"/werksverbundplan[_-]*
git archive --prefix="werksverbundplan-$upstream/" -o "$out/werksverbundplan_$upstream.orig.tar.gz" HEAD ':!debian'
tar -xzf "$out/werksverbundplan_$upstream.orig.tar.gz" -C "$out"
tree=$out/werksverbundplan-$upstream
git ls-files -z debian | tar -c --null -T - | tar -x -C "$tree"
log=$out/werksverbundplan_$version.build.log
started=$SECONDS
if ! (cd "$tree" && DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-parallel=$(nproc)} dpkg-buildpackage -us -uc) >"$log" 2>&1; then
  tail -n 60 "$log"
  echo "FAIL: dpkg-buildpackage in $tree (whole log: $log)"
  exit 1
fi
grep -E '^[0-9]+% tests passed' "$log" || true
echo "source package: $(cd "$out" && ls werksverbundplan_"$version"*.changes) and its packages in $out, built in $((SECONDS - started)) s"
