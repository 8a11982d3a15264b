#!/usr/bin/env bash
# The Windows program stands alone: a 64-bit console program that imports only KERNEL32.dll and
# msvcrt.dll, which every Windows has (no libstdc++, libgcc or winpthread DLL beside it).
# Usage: check_imports.sh OBJDUMP PROGRAM.exe
set -u
objdump=$1
program=$2
headers=$("$objdump" -p "$program") || { echo "FAIL: $objdump cannot read $program"; exit 1; }
problems=()
dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]' | sort -u | tr '\n' ' ')
[ "$dlls" = "kernel32.dll msvcrt.dll " ] || problems+=("imports: $dlls")
grep -q '^Magic[[:space:]]*020b' <<<"$headers" || problems+=("not a 64-bit (PE32+) program")
# Subsystem 3 opens a console window when started by double-click; 2 would open none.
grep -q '^Subsystem[[:space:]]*00000003' <<<"$headers" || problems+=("not a console program")
echo "$program: $(wc -c <"$program") bytes, imports ${dlls% }"
if [ ${#problems[@]} -gt 0 ]; then
  echo "FAIL: ${problems[*]}"
  exit 1
fi
