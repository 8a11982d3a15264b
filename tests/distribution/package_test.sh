#!/usr/bin/env bash
# The Debian package as a user gets it: unpacked into a scratch root, its control fields and
# files checked, and the installed program run on the example answers file (-d < plan.txt) and
# on every golden whole run. `cmake --install` is checked to lay out the same files.
# Usage: package_test.sh BUILD_DIR   (after `cpack -G DEB` there)
set -u
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
golden=$source_dir/tests/golden
example=$golden/example_plan

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb=$build/werksverbundplan_${version}_${arch}.deb
if [ -z "$version" ] || [ ! -f "$deb" ]; then
  echo "FAIL: no werksverbundplan_${version}_${arch}.deb in $build (run cpack -G DEB there)"
  exit 1
fi
echo "$(basename "$deb"): $(wc -c <"$deb") bytes"

source "$here/checks.sh"

# The files a layout under PREFIX holds, one "mode path" a line.
layout() {  # PREFIX
  (cd "$1" && find . -type f -printf '%m %P\n' | sort)
}
expected_layout() {  # ROOT_WITHIN_PREFIX (usr/ in the package, nothing for an install prefix)
  printf '644 %sshare/doc/werksverbundplan/README.md\n755 %sbin/werksverbundplan\n' "$1" "$1" | sort
}

field() { dpkg-deb -f "$deb" "$1"; }
problems=()
[ "$(field Package)" = werksverbundplan ] || problems+=("Package '$(field Package)'")
[ "$(field Version)" = "$version" ] || problems+=("Version '$(field Version)'")
[ "$(field Architecture)" = "$arch" ] || problems+=("Architecture '$(field Architecture)'")
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^\>]+@[^\>]+\>$ ]] || problems+=("Maintainer '$(field Maintainer)'")
[ -n "$(field Description)" ] || problems+=("no Description")
check control_fields "${problems[@]}"

root=$work/root
mkdir "$root"
dpkg -x "$deb" "$root"
program=$root/usr/bin/werksverbundplan
problems=()
[ "$(layout "$root")" = "$(expected_layout usr/)" ] || problems+=("files: $(layout "$root" | tr '\n' ',')")
cmp -s "$root/usr/share/doc/werksverbundplan/README.md" "$source_dir/README.md" || problems+=("README.md differs")
# Without a Depends field the program must need no shared library at all.
if [ -z "$(field Depends)" ] && readelf -l "$program" | grep -q 'program interpreter'; then
  problems+=("dynamically linked, yet no Depends")
fi
check package_files "${problems[@]}"

# What the README tells a user to do with the example.
run=$work/example/run
mkdir -p "$run"
(cd "$run" && "$program" -d <"$source_dir/examples/plan.txt" >../stdout 2>../stderr)
status=$?
problems=()
cmp -s "$work/example/stdout" "$example/stdout" || problems+=("stdout differs")
[ -s "$work/example/stderr" ] && problems+=("stderr not empty")
[ "$status" = "$(tr -d '[:space:]' <"$example/exit")" ] || problems+=("exit $status")
[ "$(ls -A "$run")" = "$(ls -A "$example/files")" ] || problems+=("files: $(ls -A "$run" | tr '\n' ' ')")
for f in $(ls -A "$example/files"); do
  cmp -s "$run/$f" "$example/files/$f" || problems+=("$f differs")
done
check installed_program_plans_the_example "${problems[@]}"

prefix=$work/prefix
problems=()
cmake --install "$build" --prefix "$prefix" >/dev/null || problems+=("cmake --install failed")
[ "$(layout "$prefix")" = "$(expected_layout "")" ] || problems+=("files: $(layout "$prefix" | tr '\n' ',')")
check cmake_install_layout "${problems[@]}"

echo "$passed passed, $failed failed"
status=0
[ "$failed" -eq 0 ] || status=1
# The release build runs no other test, so the shipped program goes through every golden run.
bash "$source_dir/tests/run_golden.sh" "$golden" "$program" || status=1
exit "$status"
