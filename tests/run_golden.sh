#!/usr/bin/env bash
# Runs a built program on every golden scenario through pipes, in a fresh working directory
# each, and compares console output, error output, exit status and files byte for byte.
# Usage: run_golden.sh GOLDEN_DIR PROGRAM [WRAPPER...]
# With WVP_CONSOLE_CRLF=1 the console output's CR LF is turned into LF before comparing.
set -u
# Each run starts in a directory of its own, so relative paths are made absolute first. A program
# named without a slash is looked up in PATH, as the shell would.
golden=$(cd "$1" && pwd) || exit 2
program=$2
if [[ $program == */* ]]; then
  program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program") || exit 2
fi
shift 2
failed=0
passed=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for scenario in "$golden"/*/; do
  scenario=${scenario%/}
  name=$(basename "$scenario")
  [ -f "$scenario/stdout" ] || continue
  dir="$work/$name"
  mkdir -p "$dir/run"
  [ -d "$scenario/before" ] && cp -R "$scenario/before/." "$dir/run/"
  args=()
  if [ -f "$scenario/args" ]; then
    while IFS= read -r line || [ -n "$line" ]; do args+=("$line"); done <"$scenario/args"
  fi
  (cd "$dir/run" && "$@" "$program" "${args[@]}" <"$scenario/stdin" >"$dir/stdout" 2>"$dir/stderr")
  status=$?
  if [ "${WVP_CONSOLE_CRLF:-0}" = 1 ]; then
    sed -i 's/\r$//' "$dir/stdout" "$dir/stderr"
  fi
  problems=()
  cmp -s "$dir/stdout" "$scenario/stdout" || problems+=("stdout")
  if [ -f "$scenario/stderr" ]; then
    cmp -s "$dir/stderr" "$scenario/stderr" || problems+=("stderr")
  else
    [ -s "$dir/stderr" ] && problems+=("stderr not empty")
  fi
  expected_status=0
  [ -f "$scenario/exit" ] && expected_status=$(tr -d '[:space:]' <"$scenario/exit")
  [ "$status" = "$expected_status" ] || problems+=("exit $status, not $expected_status")
  expected_files=$( [ -d "$scenario/files" ] && ls -A "$scenario/files" | sort)
  actual_files=$(ls -A "$dir/run" | sort)
  [ "$expected_files" = "$actual_files" ] || problems+=("files: [$actual_files] not [$expected_files]")
  for f in $expected_files; do
    [ -f "$dir/run/$f" ] && ! cmp -s "$dir/run/$f" "$scenario/files/$f" && problems+=("$f differs")
  done
  if [ ${#problems[@]} -eq 0 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL $name: ${problems[*]}"
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
