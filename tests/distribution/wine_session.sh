#!/usr/bin/env bash
# Runs COMMAND inside a Wine session of its own: a scratch prefix, a persistent wineserver and a
# booted prefix, ready before COMMAND starts and ended after it. Wine's first start is slow, and
# the helper processes it leaves running keep inherited pipes open (which would hold CTest until
# its timeout), so they are started here with their output to /dev/null.
# Usage: wine_session.sh COMMAND [ARG...]
set -u
for tool in wine wineserver wineboot; do
  command -v "$tool" >/dev/null || { echo "wine_session: $tool not found (apt-get install wine wine64)"; exit 1; }
done

session=$(mktemp -d "${TMPDIR:-/tmp}/wvp-wine.XXXXXX")
mkdir "$session/prefix" "$session/tmp"
# The wineserver makes its socket folder under TMPDIR; inside the session it goes with it.
export TMPDIR=$session/tmp
# The Mono and Gecko installers and the desktop menu builder are no use to a console program.
export WINEPREFIX=$session/prefix WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
export WVP_WINE_SESSION=1
unset DISPLAY WAYLAND_DISPLAY
finish() {
  wineserver -k </dev/null >/dev/null 2>&1
  wineserver -w </dev/null >/dev/null 2>&1
  rm -rf "$session"
}
trap finish EXIT
trap 'exit 143' TERM INT HUP

started=$SECONDS
if ! wineserver -p </dev/null >/dev/null 2>&1; then
  echo "wine_session: wineserver -p failed"
  exit 1
fi
if ! timeout 180 wineboot -i </dev/null >/dev/null 2>&1; then
  echo "wine_session: wineboot -i failed or took longer than 180 s"
  exit 1
fi
echo "wine_session: prefix ready in $((SECONDS - started)) s"

"$@"
status=$?
echo "wine_session: $((SECONDS - started)) s in all"
exit "$status"
