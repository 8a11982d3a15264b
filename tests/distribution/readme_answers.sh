#!/usr/bin/env bash
# Prints one problem a line (nothing when all is well) about the README's answers files: a code
# block marked by the line "<!-- Antwortdatei: examples/NAME -->" just before it must be that
# example file byte for byte, and any other code block that looks like an answers file (three
# or more lines, most of them starting with a number or a lone letter) is a problem, since a
# reader would copy it and get another plan.
# Usage: readme_answers.sh README.md EXAMPLES_DIR
set -u
readme=$1
examples=$2
blocks=$(mktemp -d)
trap 'rm -rf "$blocks"' EXIT

# Splits the README's fenced and indented code blocks into files block1, block2, ... (their
# lines as shown, indentation removed), each with a .name holding the marked example or nothing.
awk -v dir="$blocks" '
  function start() { n++; file = dir "/block" n; printf "%s", marked > (file ".name"); close(file ".name"); printf "" > file }
  function finish() { close(file); inside = 0; marked = "" }
  fence == 0 && /^```/ { fence = 1; inside = 1; start(); next }
  fence == 1 && /^```/ { fence = 0; finish(); next }
  fence == 1 { print > file; next }
  /^    / && (inside || blank) { if (!inside) { inside = 1; start() } sub(/^    /, ""); print > file; next }
  inside { finish() }
  /^<!-- Antwortdatei: examples\/[^ ]+ -->$/ { marked = $3; sub(/^examples\//, "", marked); blank = 0; next }
  /^[[:space:]]*$/ { blank = 1; next }
  { blank = 0; marked = "" }
' "$readme"

found=0
for block in "$blocks"/block*; do
  [ "${block%.name}" = "$block" ] || continue
  name=$(cat "$block.name")
  if [ -n "$name" ]; then
    found=$((found + 1))
    if [ ! -f "$examples/$name" ]; then
      echo "the README marks a block as examples/$name, which does not exist"
    elif ! cmp -s "$block" "$examples/$name"; then
      echo "the README's block of examples/$name is not the file as it is"
    fi
    continue
  fi
  lines=$(grep -c '' "$block")
  answers=$(grep -c -E '^([-+]?[0-9]|[A-Za-z]( |$))' "$block")
  if [ "$lines" -ge 3 ] && [ $((answers * 2)) -gt "$lines" ]; then
    echo "a block that looks like an answers file is no example: $(head -n 1 "$block")"
  fi
done
[ "$found" -gt 0 ] || echo "the README shows no example answers file"
