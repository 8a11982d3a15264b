# Sourced by the distribution tests: a scratch folder `work` that goes away at exit, and `check`,
# which counts a named check as passed when no problem is given and prints it otherwise.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
check() {  # NAME PROBLEM... (no problem: passed)
  local name=$1
  shift
  if [ $# -eq 0 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL $name: $*"
  fi
}
