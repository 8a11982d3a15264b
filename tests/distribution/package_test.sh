#!/usr/bin/env bash
# The Debian package as a user gets it: unpacked into a scratch root, its control fields and
# files checked (man page, licence, changelog, examples), and the installed program run on both
# example answers files as the README says and on every golden whole run. A plain
# `cmake --install` of BUILD_DIR is checked to lay out the program's files with LICENSE and
# without the Debian ones. lintian runs in the package lane, not here.
# Usage: package_test.sh PACKAGE_DIR BUILD_DIR
#   PACKAGE_DIR holds the .deb (tests/distribution/source_package.sh PACKAGE_DIR builds it),
#   BUILD_DIR is a CMake build of the program (the release preset's build/release)
set -u
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
packages=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
golden=$source_dir/tests/golden
example=$golden/example_plan

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
# The Debian version is the upstream version and the revision of the changelog's top entry.
debian_version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
deb=$packages/werksverbundplan_${debian_version}_${arch}.deb
if [ -z "$version" ] || [ "${debian_version%-*}" != "$version" ]; then
  echo "FAIL: the Debian changelog's version '$debian_version' is not of version $version"
  exit 1
fi
if [ ! -f "$deb" ]; then
  echo "FAIL: no $(basename "$deb") in $packages (bash tests/distribution/source_package.sh $1 builds it)"
  exit 1
fi
echo "$(basename "$deb"): $(wc -c <"$deb") bytes"

source "$here/checks.sh"

# The files a layout under PREFIX holds, one "mode path" a line.
layout() {  # PREFIX
  (cd "$1" && find . -type f -printf '%m %P\n' | sort)
}
# The package holds the program's files and the Debian ones (the licence in the copyright file);
# a plain install holds the program's files and LICENSE.
expected_layout() {  # package | install
  local f files=(bin/werksverbundplan share/doc/werksverbundplan/README.md
    share/doc/werksverbundplan/examples/plan.txt share/doc/werksverbundplan/examples/plan-ohne-d.txt
    share/man/man1/werksverbundplan.1.gz)
  if [ "$1" = package ]; then
    files=("${files[@]/#/usr/}" usr/share/doc/werksverbundplan/copyright
      usr/share/doc/werksverbundplan/changelog.Debian.gz usr/share/lintian/overrides/werksverbundplan)
  else
    files+=(share/doc/werksverbundplan/LICENSE)
  fi
  for f in "${files[@]}"; do
    case $f in
      *bin/werksverbundplan) echo "755 $f" ;;
      *) echo "644 $f" ;;
    esac
  done | sort
}

field() { dpkg-deb -f "$deb" "$1"; }
problems=()
[ "$(field Package)" = werksverbundplan ] || problems+=("Package '$(field Package)'")
[ "$(field Version)" = "$debian_version" ] || problems+=("Version '$(field Version)'")
[ "$(field Section)" = utils ] || problems+=("Section '$(field Section)'")
[ "$(field Architecture)" = "$arch" ] || problems+=("Architecture '$(field Architecture)'")
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^\>]+@[^\>]+\>$ ]] || problems+=("Maintainer '$(field Maintainer)'")
[ -n "$(field Description)" ] || problems+=("no Description")
# A synopsis and a wrapped long description: no line wider than 80 columns.
[ "$(field Description | wc -l)" -gt 2 ] || problems+=("no long description")
[ "$(field Description | awk 'length > 80' | wc -l)" = 0 ] || problems+=("description lines over 80 columns")
# The static program holds parts of the C library: its source package is named, with the version.
[[ "$(field Built-Using)" =~ (^|, )glibc\ \(=\ [^\)]+\)(,|$) ]] || problems+=("Built-Using '$(field Built-Using)' names no glibc")
check control_fields "${problems[@]}"

root=$work/root
mkdir "$root"
dpkg -x "$deb" "$root"
program=$root/usr/bin/werksverbundplan
problems=()
[ "$(layout "$root")" = "$(expected_layout package)" ] || problems+=("files: $(layout "$root" | tr '\n' ',')")
cmp -s "$root/usr/share/doc/werksverbundplan/README.md" "$source_dir/README.md" || problems+=("README.md differs")
# Without a Depends field the program must need no shared library at all.
if [ -z "$(field Depends)" ] && readelf -l "$program" | grep -q 'program interpreter'; then
  problems+=("dynamically linked, yet no Depends")
fi
for f in plan.txt plan-ohne-d.txt; do
  cmp -s "$root/usr/share/doc/werksverbundplan/examples/$f" "$source_dir/examples/$f" || problems+=("examples/$f differs")
done
check package_files "${problems[@]}"

# The licence: a DEP-5 copyright file whose licence text is LICENSE's, word for word.
copyright=$root/usr/share/doc/werksverbundplan/copyright
problems=()
head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
  problems+=("no DEP-5 Format line")
grep -q '^Copyright: 2026 Team Werksverbundplan$' "$copyright" || problems+=("no copyright of Team Werksverbundplan")
licence_words() { tr -s '[:space:]' '\n' | grep -v '^\.$' | grep -v '^$'; }
# The stand-alone licence paragraph: the last "License: Expat" line and what follows it.
awk '/^License: Expat$/ { text = ""; next } { text = text $0 "\n" } END { printf "%s", text }' "$copyright" | licence_words >"$work/copyright_words"
sed -n '/^Permission/,$p' "$source_dir/LICENSE" | licence_words >"$work/licence_words"
cmp -s "$work/copyright_words" "$work/licence_words" || problems+=("licence text differs from LICENSE")
check licence_in_copyright "${problems[@]}"

# The changelog and the man page, compressed as Debian wants (gzip -9, no name, no time stamp).
problems=()
for f in usr/share/doc/werksverbundplan/changelog.Debian.gz usr/share/man/man1/werksverbundplan.1.gz; do
  gzip -t "$root/$f" 2>/dev/null || problems+=("$f is no gzip file")
  # Header bytes 4 to 9: flags (no name), time stamp 0, compression flag 2 (maximum).
  [ "$(od -An -tx1 -j3 -N7 "$root/$f" | tr -d ' ')" = 00000000000203 ] || problems+=("$f: header $(od -An -tx1 -j3 -N7 "$root/$f")")
done
zcat "$root/usr/share/doc/werksverbundplan/changelog.Debian.gz" | head -n 1 |
  grep -q "^werksverbundplan ($debian_version) " || problems+=("changelog does not start at $debian_version")
check compressed_docs "${problems[@]}"

# The man page renders without a warning, and man finds it by name where the package puts it.
problems=()
page=$root/usr/share/man/man1/werksverbundplan.1.gz
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || problems+=("man warns: $warnings")
rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | col -b)
for heading in BEZEICHNUNG OPTIONEN ANTWORTDATEI STOLPERFALLEN DATEIEN ZEICHENSATZ EXIT-STATUS MELDUNGEN; do
  grep -q "^$heading" <<<"$rendered" || problems+=("no section $heading")
done
grep -q 'iconv -f latin1 -t utf-8 Ergebnis.txt' <<<"$rendered" || problems+=("no iconv command")
for switch in -h -xl -or -d -br -es -m; do
  grep -q "^ *$switch  " <<<"$rendered" || problems+=("switch $switch not explained")
done
LC_ALL=C.UTF-8 MANWIDTH=80 man -M "$root/usr/share/man" werksverbundplan 2>/dev/null | grep -q '^WERKSVERBUNDPLAN(1)' ||
  problems+=("man -M .../usr/share/man werksverbundplan finds no page")
check man_page "${problems[@]}"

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

# Without -d the second example gives the same plan, and both give what the README states.
results() { grep -a -E '^(Sonnenkraftwerke: |[A-Za-z]+ Kristallfabriken: |Erzminen Typ|Siliziumminen Typ|.* und .*: +L:)' "$1"; }
run=$work/example_without_d/run
mkdir -p "$run"
(cd "$run" && "$program" <"$source_dir/examples/plan-ohne-d.txt" >../stdout 2>../stderr)
status=$?
problems=()
[ "$status" = 0 ] || problems+=("exit $status")
[ -s "$work/example_without_d/stderr" ] && problems+=("stderr not empty")
[ -z "$(ls -A "$run")" ] || problems+=("files: $(ls -A "$run" | tr '\n' ' ')")
[ -n "$(results "$work/example/stdout")" ] || problems+=("no result lines")
[ "$(results "$work/example_without_d/stdout")" = "$(results "$work/example/stdout")" ] || problems+=("another plan than with -d")
for stated in 'Sonnenkraftwerke: +XL: 1  L: 2  M: 1 ' 'Boronische Kristallfabriken: +M: 11 ' \
    'Siliziumminen Typ L +Kritisch: 129  Ausreichend: 131  Empfohlen: 146$'; do
  grep -a -q -E "^$stated" "$work/example_without_d/stdout" || problems+=("not as the README states: $stated")
done
check example_without_d_plans_the_same "${problems[@]}"

# Every block of the README that looks like an answers file is one of the examples as it is.
problems=()
while IFS= read -r problem; do problems+=("$problem"); done < <(bash "$here/readme_answers.sh" "$root/usr/share/doc/werksverbundplan/README.md" "$source_dir/examples")
check readme_answers_files_are_the_examples "${problems[@]}"

prefix=$work/prefix
problems=()
cmake --install "$build" --prefix "$prefix" >/dev/null || problems+=("cmake --install failed")
[ "$(layout "$prefix")" = "$(expected_layout install)" ] || problems+=("files: $(layout "$prefix" | tr '\n' ',')")
cmp -s "$prefix/share/doc/werksverbundplan/LICENSE" "$source_dir/LICENSE" || problems+=("LICENSE differs")
check cmake_install_layout "${problems[@]}"

echo "$passed passed, $failed failed"
status=0
[ "$failed" -eq 0 ] || status=1
# The release build runs no other test, so the shipped program goes through every golden run.
bash "$source_dir/tests/run_golden.sh" "$golden" "$program" || status=1
exit "$status"
