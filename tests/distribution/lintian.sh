#!/usr/bin/env bash
# lintian on a .changes, so on the source package and its binary packages alike: every tag is
# shown down to the pedantic ones, and any error or warning fails; then the overridden tags,
# each with its reason from the override files in debian/ (shown apart: with --show-overrides
# they would count).
# Usage: lintian.sh CHANGES_FILE
set -euo pipefail
echo "lintian $(lintian --version | sed 's/^Lintian v//') on $1:"
lintian --display-info --pedantic --fail-on error,warning "$1"
lintian --show-overrides "$1" | grep -B 8 '^O:' || true
