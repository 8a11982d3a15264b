#!/usr/bin/env bash
# The README's test command: every test, warnings as errors.
set -euo pipefail
cmake --workflow --preset check
