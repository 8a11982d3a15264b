#!/usr/bin/env bash
# A new contributor's machine: a minimal Debian 12 (bookworm) from Debian's mirror with the
# sources copied in, and then exactly the README's install line and test command, run as its
# user would (sudo, apt's question answered yes). A package the install line forgets, or a
# build step that needs more than it installs, fails here. Whatever debootstrap and the steps
# mount lives in a mount namespace of their own and ends with them, so the folder can go.
set -euo pipefail
started=$SECONDS
root=$PWD/build/debian-12
remove_root() {
  if grep -q " $root/" /proc/self/mounts; then
    echo "debian lane: something is still mounted under $root; left as it is"
  else
    rm -rf "$root"
  fi
}
remove_root
mkdir -p "$root"
trap remove_root EXIT
if ! unshare --mount debootstrap --variant=minbase --include=sudo bookworm "$root" \
    http://deb.debian.org/debian >build/debian-12.log 2>&1; then
  tail -n 30 build/debian-12.log
  echo "FAIL: debootstrap of Debian 12"
  exit 1
fi
echo "debian lane: minimal Debian 12 in $((SECONDS - started)) s"

mkdir "$root/src"
git ls-files -z | tar -c --null -T - | tar -x -C "$root/src"
echo 'APT::Get::Assume-Yes "true";' >"$root/etc/apt/apt.conf.d/90yes"
echo "127.0.1.1 $(uname -n)" >>"$root/etc/hosts"
cat >"$root/readme.sh" <<'STEPS'
set -euo pipefail
cd /src
sudo apt-get install --no-install-recommends cmake g++ make libgtest-dev
CMAKE_BUILD_PARALLEL_LEVEL=$(nproc) CTEST_PARALLEL_LEVEL=$(nproc) cmake --workflow --preset check
STEPS
steps=$SECONDS
if ! unshare --mount --pid --fork --mount-proc="$root/proc" chroot "$root" /bin/bash /readme.sh \
    >build/debian-12-steps.log 2>&1; then
  tail -n 60 build/debian-12-steps.log
  echo "FAIL: the README's install line and test command on a fresh Debian 12"
  exit 1
fi
grep -E '^[0-9]+% tests passed' build/debian-12-steps.log
echo "debian lane: install line and check workflow in $((SECONDS - steps)) s"
echo "debian lane: $((SECONDS - started)) s"
