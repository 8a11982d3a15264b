#!/usr/bin/env bash
# Runs the node build of the command-line program: node_program.sh [PROGRAM.js] ARGS...
# Without a .js first argument it runs build/web/werksverbundplan.js of this checkout.
here=$(cd "$(dirname "$0")/.." && pwd)
program=$here/build/web/werksverbundplan.js
case "${1-}" in *.js) program=$1; shift ;; esac
exec node "$program" "$@"
