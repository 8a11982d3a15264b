#!/usr/bin/env bash
# The Windows program carries its identity: a version resource with the product name, version
# VERSION (as text and as the numbers Explorer shows), description and copyright, with "für"
# stored as the one UTF-16 character ü (a resource script read in the wrong code page gives two),
# and the icon in its five sizes. windres reads the resources back out of the .exe.
# Usage: check_resource.sh WINDRES PROGRAM.exe VERSION
set -u
windres=$1
program=$2
version=$3
source "$(cd "$(dirname "$0")" && pwd)/checks.sh"
resources=$("$windres" -i "$program" -O rc 2>&1 | grep -v '^  0x') ||
  { echo "FAIL: $windres cannot read the resources of $program"; exit 1; }
value() { sed -n "s/^ *VALUE \"$1\", L\\{0,1\\}\"\\(.*\\)\"\$/\\1/p" <<<"$resources"; }
IFS=. read -r major minor <<<"$version"

problems=()
[ "$(value ProductName)" = Werksverbundplan ] || problems+=("ProductName '$(value ProductName)'")
[ "$(value ProductVersion)" = "$version" ] || problems+=("ProductVersion '$(value ProductVersion)'")
[ "$(value FileVersion)" = "$version" ] || problems+=("FileVersion '$(value FileVersion)'")
grep -q "^ FILEVERSION $major, $minor, 0, 0\$" <<<"$resources" || problems+=("no FILEVERSION $major, $minor, 0, 0")
grep -q "^ PRODUCTVERSION $major, $minor, 0, 0\$" <<<"$resources" || problems+=("no PRODUCTVERSION $major, $minor, 0, 0")
[ "$(value OriginalFilename)" = werksverbundplan.exe ] || problems+=("OriginalFilename '$(value OriginalFilename)'")
[[ "$(value LegalCopyright)" == "Copyright (c) 2026 Team Werksverbundplan"* ]] || problems+=("LegalCopyright '$(value LegalCopyright)'")
check version_resource "${problems[@]}"

problems=()
description=$(value FileDescription)
# windres writes a character beyond ASCII as its UTF-16 value in octal: ü is \374.
[[ "$description" == *'Planer f\374r '* ]] || problems+=("FileDescription '$description' has no 'für'")
[[ "$description" == *'\303'* ]] && problems+=("FileDescription '$description' holds UTF-8 bytes as characters")
check description_is_utf16 "${problems[@]}"

problems=()
grep -q 'RT_GROUP_ICON' <<<"$resources" || problems+=("no icon")
grep -q 'Has 5 elements' <<<"$resources" || problems+=("icon without its five sizes")
check icon "${problems[@]}"

echo "$program: $(value ProductName) $(value ProductVersion), $(value LegalCopyright)"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
