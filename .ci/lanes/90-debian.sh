#!/usr/bin/env bash
# A new contributor's machine: a minimal Debian 12 (bookworm) from a Debian mirror with the
# sources copied in, and then exactly the README's install line and test command, run as its
# user would (sudo, apt's question answered yes). A package the install line forgets, or a
# build step that needs more than it installs, fails here. Whatever debootstrap and the steps
# mount lives in a mount namespace of their own and ends with them, so the folder can go.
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
if ! unshare --mount debootstrap --variant=minbase --include=sudo bookworm "$root" "$mirror" \
    >build/debian-12.log 2>&1; then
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
# A terminal of its own, as an installed system has: the tests open pseudo-terminals.
if ! unshare --mount --pid --fork --mount-proc="$root/proc" bash -c '
    mkdir -p "$1/dev/pts" &&
    mount -t devpts -o newinstance,ptmxmode=0666 devpts "$1/dev/pts" &&
    touch "$1/dev/ptmx" && mount --bind "$1/dev/pts/ptmx" "$1/dev/ptmx" &&
    exec chroot "$1" /bin/bash /readme.sh' lane "$root" >build/debian-12-steps.log 2>&1; then
  tail -n 60 build/debian-12-steps.log
  echo "FAIL: the README's install line and test command on a fresh Debian 12"
  exit 1
fi
grep -E '^[0-9]+% tests passed' build/debian-12-steps.log
echo "debian lane: install line and check workflow in $((SECONDS - steps)) s"
echo "debian lane: $((SECONDS - started)) s"
