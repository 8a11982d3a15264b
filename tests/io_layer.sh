#!/usr/bin/env bash
# Fails when a file of the layer that moves bytes (src/run/io/) includes a header of the project
# from outside that folder: nothing in it may depend on the run above it.
# Usage: io_layer.sh SOURCE_DIR
set -euo pipefail
upward=$(grep -rn '^ *# *include *"' "$1/src/run/io" | grep -v '#include "run/io/' || true)
if [ -n "$upward" ]; then
  echo "src/run/io/ includes from outside it:"
  echo "$upward"
  exit 1
fi
