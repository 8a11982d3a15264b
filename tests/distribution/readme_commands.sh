#!/usr/bin/env bash
# Every command in the README's code blocks and in the man page's examples stands in
# readme_commands.txt beside this script, and every command listed there still stands in one of
# them; each difference is named with its line. Then, unless --list-only, the entries marked run
# and simulate are run in the list's order, as its head describes. That needs root: they run in a
# mount namespace of their own, on a copy-on-write view of the checkout that keeps the lanes'
# builds, so that nothing they write reaches the checkout.
# Usage: readme_commands.sh [--list-only]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
list=$here/readme_commands.txt

# The commands of the README's code blocks, fenced (but for ```text, which holds data) or
# indented, as "WHERE<TAB>COMMAND<TAB>CLAIM" lines: comment lines dropped, a trailing comment cut
# off. CLAIM is the file under build/ that such a comment names first (the command makes it).
readme_commands() {
  awk '
    function emit(line,    claim) {
      sub(/^[[:space:]]+/, "", line)
      claim = ""
      if (match(line, /[[:space:]]+#([[:space:]].*)?$/)) {
        claim = substr(line, RSTART)
        line = substr(line, 1, RSTART - 1)
        if (match(claim, /^[[:space:]]+#[[:space:]]+build\/[^[:space:];,]+/)) {
          claim = substr(claim, RSTART, RLENGTH)
          sub(/^[[:space:]]+#[[:space:]]+/, "", claim)
        } else {
          claim = ""
        }
      }
      if (line != "" && line !~ /^#/) printf "README.md line %d\t%s\t%s\n", NR, line, claim
    }
    fence == 0 && /^```/ { fence = 1; data = ($0 ~ /^```text/); next }
    fence == 1 && /^```/ { fence = 0; next }
    fence == 1 { if (!data) emit($0); next }
    /^    / && (indented || blank) { indented = 1; emit($0); next }
    /^[[:space:]]*$/ { blank = 1; next }
    { blank = 0; indented = 0 }
  ' "$source_dir/README.md"
}

# The man page's examples: each bold line after a .TP in BEISPIELE, unescaped.
manual_commands() {
  awk '
    /^\.SH / { examples = ($2 == "BEISPIELE"); next }
    examples && /^\.TP/ { tagged = 1; next }
    examples && tagged && /^\.B / {
      line = substr($0, 4)
      gsub(/\\-/, "-", line)
      gsub(/\\e/, "\\", line)
      printf "man/werksverbundplan.1 line %d\t%s\t\n", NR, line
    }
    { tagged = 0 }
  ' "$source_dir/man/werksverbundplan.1"
}

# The list: "[MARK] COMMAND" a line, MARK being run, simulate or "skip: REASON"; # starts a
# comment line. As "LINE<TAB>MARK<TAB>COMMAND" lines, MARK "bad" for a line of another form.
entries() {
  awk '
    /^#/ || /^[[:space:]]*$/ { next }
    match($0, /^\[(run|simulate|skip: [^]]+)\] /) {
      printf "%d\t%s\t%s\n", NR, substr($0, 2, RLENGTH - 3), substr($0, RLENGTH + 1)
      next
    }
    { printf "%d\tbad\t%s\n", NR, $0 }
  ' "$list"
}

passed=0
failed=0
fail() {
  echo "FAIL $*"
  failed=$((failed + 1))
}

# A skip that names a lane is checked: "lane NAME runs it" needs the command as a line of
# .ci/lanes/NAME.sh, "it is lane NAME" needs the command to run that lane.
check_skip() {  # LIST_LINE REASON COMMAND
  local line=$1 reason=$2 command=$3 lane
  if [[ $reason =~ ^skip:\ lane\ ([0-9a-z-]+)\ runs\ it$ ]]; then
    lane=.ci/lanes/${BASH_REMATCH[1]}.sh
    sed 's/^[[:space:]]*//' "$source_dir/$lane" 2>/dev/null | grep -qxF -- "$command" ||
      fail "readme_commands.txt line $line: $lane has no line \"$command\""
  elif [[ $reason =~ ^skip:\ it\ is\ lane\ ([0-9a-z-]+)$ ]]; then
    lane=.ci/lanes/${BASH_REMATCH[1]}.sh
    [ -f "$source_dir/$lane" ] && [[ $command =~ ^(sudo\ )?bash\ $lane$ ]] ||
      fail "readme_commands.txt line $line: \"$command\" does not run $lane"
  fi
}

# Fills `entries_to_run` with the run and simulate entries in the list's order, and `claims`
# with the files the README's comments say a command makes.
declare -A shown=() claims=() listed=()
entries_to_run=()
compare_list() {
  local where line mark command claim missing=0
  while IFS=$'\t' read -r where command claim; do
    [ -n "${shown[$command]:-}" ] || shown[$command]=$where
    [ -z "$claim" ] || claims[$command]+=" $claim"
  done < <(readme_commands; manual_commands)

  while IFS=$'\t' read -r line mark command; do
    if [ "$mark" = bad ]; then
      fail "readme_commands.txt line $line is not \"[run] COMMAND\", \"[simulate] COMMAND\" or \"[skip: REASON] COMMAND\": $command"
    elif [ -n "${listed[$command]:-}" ]; then
      fail "readme_commands.txt line $line lists again what its line ${listed[$command]} lists: $command"
    else
      listed[$command]=$line
      if [ -z "${shown[$command]:-}" ]; then
        fail "readme_commands.txt line $line is gone from the README and the man page's examples (remove the line, or mend it to the command as it now stands): [$mark] $command"
      elif [[ $mark == skip:* ]]; then
        check_skip "$line" "$mark" "$command"
      else
        entries_to_run+=("$mark"$'\t'"$command")
      fi
    fi
  done < <(entries)

  # Each command once: counted when listed, or reported where it first stands.
  while IFS=$'\t' read -r where command claim; do
    case ${listed[$command]:-} in
      counted | missing) ;;
      "")
        listed[$command]=missing
        fail "$where: missing from readme_commands.txt: $command"
        missing=1
        ;;
      *)
        listed[$command]=counted
        passed=$((passed + 1))
        ;;
    esac
  done < <(readme_commands; manual_commands)
  if [ "$missing" = 1 ]; then
    echo "Add each missing command to tests/distribution/readme_commands.txt as a line"
    echo "\"[run] COMMAND\", \"[simulate] COMMAND\" or \"[skip: REASON] COMMAND\", the command as it stands."
  fi
  echo "readme_commands: ${#shown[@]} commands in the README and the man page's examples," \
    "${#entries_to_run[@]} of them to run or simulate"
}

# A simulated command: sudo left out, apt only simulated, a .deb it installs unpacked into the
# scratch root `sim` instead of /, cmake --install into DESTDIR=sim, paths under /usr/ and man's
# search path taken in sim.
simulate() {  # COMMAND
  local command=$1 word
  command=${command//sudo /}
  command=${command//apt install/apt-get install}
  command=${command//apt remove/apt-get remove}
  if [[ $command == *"cmake --install "* ]]; then
    DESTDIR=$sim bash -c "$command"
    return
  fi
  if [[ $command =~ ^apt-get\ remove\ (.*)$ ]]; then
    # Nothing was installed for real: a package removed must be one a .deb installed above.
    for word in ${BASH_REMATCH[1]}; do
      [ -f "$scratch/installed/$word" ] || { echo "no package $word was installed"; return 1; }
    done
    return 0
  fi
  command=${command// \/usr\// $sim/usr/}
  command=${command//apt-get install/apt-get -s install}
  PATH=$sim/usr/bin:$sim/usr/local/bin:$PATH MANPATH=$sim/usr/share/man:$sim/usr/local/share/man \
    MANPAGER=cat bash -c "$command" || return
  if [[ $command == *"apt-get -s install"* ]]; then
    for word in $command; do
      [[ $word == *.deb ]] || continue
      dpkg -x "$word" "$sim" && touch "$scratch/installed/$(dpkg-deb -f "$word" Package)" || return
    done
  fi
}

# Runs each entry from the checkout's root, a user's plan (examples/plan-ohne-d.txt) as its
# input, and checks its exit status, the files its README comment names (removed before, so that
# the command must make them) and that a test command ran tests.
run_entries() {
  local entry mark command claim log status started faults number=0
  scratch=$(mktemp -d)
  sim=$scratch/root
  mkdir "$scratch/upper" "$scratch/work" "$sim" "$scratch/installed" "$scratch/logs"
  if ! mount -t overlay overlay \
      -o "lowerdir=$source_dir,upperdir=$scratch/upper,workdir=$scratch/work" "$source_dir"; then
    fail "no copy-on-write view of $source_dir (the commands run as root)"
    rm -rf "$scratch"
    return
  fi
  trap 'cd / && umount "$source_dir" && rm -rf "$scratch"' EXIT
  cd "$source_dir" || return
  for entry in "${entries_to_run[@]}"; do
    mark=${entry%%$'\t'*}
    command=${entry#*$'\t'}
    number=$((number + 1))
    log=$scratch/logs/$number
    for claim in ${claims[$command]:-}; do rm -f "$claim"; done
    started=$SECONDS
    if [ "$mark" = run ]; then
      timeout 1200 bash -c "$command" <examples/plan-ohne-d.txt >"$log" 2>&1
    else
      simulate "$command" <examples/plan-ohne-d.txt >"$log" 2>&1
    fi
    status=$?
    faults=()
    [ "$status" = 0 ] || faults+=("exit status $status")
    for claim in ${claims[$command]:-}; do
      [ -e "$claim" ] || faults+=("no $claim, which the README says it makes")
    done
    if grep -q -E 'No tests were found|Running 0 tests' "$log"; then faults+=("ran no test"); fi
    if [ ${#faults[@]} -eq 0 ]; then
      passed=$((passed + 1))
      echo "ok [$mark] $command ($((SECONDS - started)) s)"
    else
      tail -n 40 "$log"
      fail "[$mark] $command: ${faults[*]}"
    fi
  done
}

# The runs go on in a mount namespace of their own, in which the script mounts the view of the
# checkout: it starts itself again there with --in-scratch-view.
if [ "${1:-}" != --in-scratch-view ]; then
  compare_list
  if [ "$failed" -gt 0 ] || [ "${1:-}" = --list-only ]; then
    echo "readme_commands: $passed passed, $failed failed"
    [ "$failed" = 0 ]
    exit
  fi
  exec unshare --mount --propagation private bash "$0" --in-scratch-view
fi
compare_list >/dev/null
passed=0
run_entries
echo "readme_commands: $passed passed, $failed failed"
[ "$failed" = 0 ]
