#!/usr/bin/env bash
# A new contributor's machine: a minimal Debian 12 (bookworm) from a Debian mirror with the
# sources copied in, and then exactly the README's install line and test command, run as its
# user would (sudo, apt's question answered yes). A package the install line forgets, or a
# build step that needs more than it installs, fails here. Then, in a second copy of the fresh
# system, the README's Debian lines: the build dependencies from debian/control alone, the
# source package built by dpkg-buildpackage (the orig tarball made here by the README's git
# archive line, as the fresh system has no git), its autopkgtest (the null runner, inside that
# system), and the package installed, run and removed; lintian on its .changes here. Whatever
# debootstrap and the steps mount lives in a mount namespace of their own and ends with them,
# so the folders can go.
# Usage: 90-debian.sh [MIRROR-URL]. Without one it takes the mirror the machine's apt uses for
# bookworm main (the sources under WVP_APT_SOURCES, /etc/apt unless set): the network a lane
# may reach is the machine's own business, so no mirror is named here.
set -euo pipefail
started=$SECONDS

# The first URI of a "deb" source for the suite bookworm with the component main, in the order
# apt reads its sources: sources.list, then sources.list.d/*.list and *.sources by name, in the
# one-line form and the deb822 form alike. Only network URIs count: a CD or a folder is no
# mirror for debootstrap.
bookworm_mirror() {
  local file found
  for file in "$1/sources.list" "$1"/sources.list.d/*; do
    [ -f "$file" ] || continue
    case $file in
      *.list) found=$(awk '
        { sub(/#.*/, "") }
        $1 != "deb" { next }
        {
          i = 2
          if ($i ~ /^\[/) { while (i < NF && $i !~ /\]$/) i++; i++ }
          if ($(i + 1) != "bookworm" || $i !~ /^(https?|ftp):\/\//) next
          for (j = i + 2; j <= NF; j++) if ($j == "main") { print $i; exit }
        }' "$file") ;;
      *.sources) found=$(awk '
        function has(list, word) {
          gsub(/[ \t]+/, " ", list)
          return (" " list " ") ~ (" " word " ")
        }
        function consider(  n, uri, i) {
          if (enabled && has(field["types"], "deb") && has(field["suites"], "bookworm") &&
              has(field["components"], "main")) {
            n = split(field["uris"], uri, " ")
            for (i = 1; i <= n; i++) {
              if (uri[i] ~ /^(https?|ftp):\/\//) { print uri[i]; given = 1; exit }
            }
          }
          split("", field); enabled = 1; last = ""
        }
        BEGIN { enabled = 1 }
        /^#/ { next }
        /^[ \t]*$/ { consider(); next }
        /^[ \t]/ { if (last != "") field[last] = field[last] " " $0; next }
        {
          last = tolower($0); sub(/[ \t]*:.*/, "", last)
          value = $0; sub(/^[^:]*:/, "", value); field[last] = value
          if (last == "enabled") enabled = tolower(value) !~ /^[ \t]*no[ \t]*$/
        }
        END { if (!given) consider() }' "$file") ;;
      *) continue ;;
    esac
    if [ -n "$found" ]; then
      echo "$found"
      return
    fi
  done
}

sources=${WVP_APT_SOURCES:-/etc/apt}
if [ $# -gt 1 ]; then
  echo "usage: $0 [MIRROR-URL]" >&2
  exit 2
elif [ $# -eq 1 ]; then
  mirror=$1
  from="the argument"
else
  mirror=$(bookworm_mirror "$sources")
  from="the apt sources under $sources"
fi
if [ -z "$mirror" ]; then
  echo "FAIL: no mirror for Debian 12: none given, and no \"deb\" source for bookworm main in" \
    "$sources/sources.list or $sources/sources.list.d/ (*.list, *.sources);" \
    "give one: bash $0 MIRROR-URL"
  exit 1
fi
if ! [[ $mirror =~ ^(https?|ftp):// ]]; then
  echo "FAIL: the mirror \"$mirror\" from $from is no http://, https:// or ftp:// URL"
  exit 1
fi
echo "debian lane: mirror $mirror, from $from"
root=$PWD/build/debian-12
package_root=$PWD/build/debian-12-package
remove_roots() {
  local dir
  for dir in "$root" "$package_root"; do
    if grep -q " $dir/" /proc/self/mounts; then
      echo "debian lane: something is still mounted under $dir; left as it is"
    else
      rm -rf "$dir"
    fi
  done
}
# The orig tarball is made from HEAD: a change outside debian/ that is not committed would make
# the copied sources differ from it, which dpkg-source refuses.
if ! git diff --quiet HEAD -- . ':!debian'; then
  echo "FAIL: changes outside debian/ are not committed (the orig tarball is made from HEAD):"
  git diff --name-status HEAD -- . ':!debian'
  exit 1
fi
remove_roots
mkdir -p "$root"
trap remove_roots EXIT
if ! unshare --mount debootstrap --variant=minbase --include=sudo bookworm "$root" "$mirror" \
    >build/debian-12.log 2>&1; then
  tail -n 30 build/debian-12.log
  echo "FAIL: debootstrap of Debian 12"
  exit 1
fi
echo "127.0.1.1 $(uname -n)" >>"$root/etc/hosts"
echo 'APT::Get::Assume-Yes "true";' >"$root/etc/apt/apt.conf.d/90yes"
# The second system starts as fresh as the first: copied before anything is installed.
cp -a "$root" "$package_root"
for dir in "$root" "$package_root"; do
  mkdir "$dir/src"
  git ls-files -z | tar -c --null -T - | tar -x -C "$dir/src"
done
echo "debian lane: minimal Debian 12 in $((SECONDS - started)) s"

# Runs SCRIPT with bash in the system ROOT, logging to LOG, with a terminal of its own as an
# installed system has: the tests open pseudo-terminals. A failure shows the log's end and fails
# the lane, naming WHAT failed.
in_root() {  # ROOT SCRIPT LOG WHAT
  if ! unshare --mount --pid --fork --mount-proc="$1/proc" bash -c '
      mkdir -p "$1/dev/pts" &&
      mount -t devpts -o newinstance,ptmxmode=0666 devpts "$1/dev/pts" &&
      touch "$1/dev/ptmx" && mount --bind "$1/dev/pts/ptmx" "$1/dev/ptmx" &&
      exec chroot "$1" /bin/bash "$2"' lane "$1" "$2" >"$3" 2>&1; then
    tail -n 60 "$3"
    echo "FAIL: $4 on a fresh Debian 12"
    exit 1
  fi
}

cat >"$root/readme.sh" <<'STEPS'
set -euo pipefail
cd /src
sudo apt-get install --no-install-recommends cmake g++ make libgtest-dev
CMAKE_BUILD_PARALLEL_LEVEL=$(nproc) CTEST_PARALLEL_LEVEL=$(nproc) cmake --workflow --preset check
STEPS
steps=$SECONDS
in_root "$root" /readme.sh build/debian-12-steps.log "the README's install line and test command"
grep -E '^[0-9]+% tests passed' build/debian-12-steps.log
echo "debian lane: install line and check workflow in $((SECONDS - steps)) s"

git_dir=$(git rev-parse --absolute-git-dir)
(
  cd "$package_root/src"
  export GIT_DIR=$git_dir
  git archive --prefix=werksverbundplan-1.7/ -o ../werksverbundplan_1.7.orig.tar.gz HEAD ':!debian'
)
# Each step's time goes to the log as a "debian lane:" line. The removal must take every file
# the package brought; the program's run must plan the example as its golden scenario says.
cat >"$package_root/package.sh" <<'STEPS'
set -euo pipefail
cd /src
step=$SECONDS
sudo apt-get build-dep --no-install-recommends ./
echo "debian lane: build dependencies from debian/control in $((SECONDS - step)) s"
step=$SECONDS
DEB_BUILD_OPTIONS=parallel=$(nproc) dpkg-buildpackage -us -uc
echo "debian lane: dpkg-buildpackage in $((SECONDS - step)) s"
step=$SECONDS
sudo apt install ../werksverbundplan_1.7-1_amd64.deb
man werksverbundplan
run=$(mktemp -d)
cd "$run"
werksverbundplan -d < /usr/share/doc/werksverbundplan/examples/plan.txt
cmp Ergebnis.txt /src/tests/golden/example_plan/files/Ergebnis.txt
cd /src
sudo apt remove werksverbundplan
for file in $(dpkg-deb --fsys-tarfile ../werksverbundplan_1.7-1_amd64.deb | tar -t | grep -v '/$'); do
  if [ -e "/$file" ]; then echo "left after the removal: /$file"; exit 1; fi
done
echo "debian lane: installed, run and removed in $((SECONDS - step)) s"
step=$SECONDS
sudo apt-get install --no-install-recommends autopkgtest
autopkgtest ../werksverbundplan_1.7-1_amd64.changes -- null
echo "debian lane: autopkgtest in $((SECONDS - step)) s"
STEPS
steps=$SECONDS
in_root "$package_root" /package.sh build/debian-12-package.log \
  "the README's Debian lines or the autopkgtest"
grep -E '^[0-9]+% tests passed|^debian lane:|^example-plan +(PASS|FAIL)' build/debian-12-package.log | awk '!seen[$0]++'
bash tests/distribution/lintian.sh "$package_root"/werksverbundplan_*.changes
echo "debian lane: source package, autopkgtest and lintian in $((SECONDS - steps)) s"
echo "debian lane: $((SECONDS - started)) s"
