#!/usr/bin/env bash
# The web edition with Debian's emscripten: the page and the node build of the console program,
# which runs over every golden scenario byte for byte (the preset's test step). Then the page in
# Debian's chromium, driven by playwright-core from the lock file (it never fetches a browser),
# the size of the one HTML file against its bound, the benchmark, and a screenshot of the form
# with results to look at.
set -euo pipefail
started=$SECONDS
# Debian's npm, unless the machine's Node.js brings its own (a nodejs package from elsewhere
# bundles npm and conflicts with Debian's).
if ! command -v npm >/dev/null; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm
fi
cmake --workflow --preset web
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
# --ignore-scripts: vnu-jar's install step would fetch a Java runtime; Debian's is used instead.
(cd tests/web && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error &&
  npm test)
page=build/web/werksverbundplan.html
size=$(gzip -9c "$page" | wc -c)
# 80 KiB, and 5 KiB more for the page that keeps plans off screen (the store, the runner, the
# history, the shell), which grew it by 4,681 bytes, and 12 KiB more for the page that explains
# the plan (the flows the core reports in its V and I records, 6,050 bytes, and the picture of
# the chain, the reasons and the mines against their need), which grew it by 11,972 bytes, and
# 5 KiB more for the page that sets plans side by side (the comparison, the build list, what one
# count costs and the comparison's code), which grew it by 4,953 bytes.
bound=104448
echo "web page: $(wc -c <"$page") bytes, $size bytes gzip-compressed (bound $bound)"
if [ "$size" -gt "$bound" ]; then
  echo "FAIL: $page is more than $((bound / 1024)) KiB gzip-compressed"
  exit 1
fi
(cd tests/web && node bench.mjs 7)
echo "screenshots: build/web/form-with-results.png, results-{1920,1280,390,dark}.png, print-page-1.png"
echo "web lane: $((SECONDS - started)) s"
