#!/usr/bin/env bash
# Every command of the README and of the man page's examples, after the build lanes whose builds
# it reuses: tests/distribution/readme_commands.txt must list each of them, and its run and
# simulate entries run in a scratch view of the checkout (see the list's head).
set -euo pipefail
started=$SECONDS
bash tests/distribution/readme_commands.sh
echo "readme lane: $((SECONDS - started)) s"
