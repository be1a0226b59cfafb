#!/usr/bin/env bash
# The page: builds it with emscripten, and tests it in headless Chromium
# against the native programs (which it builds too). Installs what it lacks
# from Debian's archive (.ci/install-deps), and the test's one npm package
# from its lockfile; Debian's Chromium is the browser, none is downloaded.
# Runs as root on a fresh machine as well. Screenshots land in
# build/web/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."

start=$(date +%s)
trap 'echo "ci: web page build and browser tests took $(( $(date +%s) - start )) s"' EXIT

.ci/install-deps build web

# puppeteer-core fetches no browser; the variables keep it that way should a
# dependency ever try, and --ignore-scripts runs no package's install script.
export PUPPETEER_SKIP_DOWNLOAD=1 PUPPETEER_SKIP_CHROME_DOWNLOAD=1
(cd web/test && npm ci --ignore-scripts --no-audit --no-fund)

cmake --workflow --preset release
cmake --workflow --preset web
node web/test/test.js
