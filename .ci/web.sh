#!/usr/bin/env bash
# The page: builds it with emscripten, and tests it in headless Chromium
# against the native programs (which it builds too). Installs what it lacks
# from Debian's archive, and the test's one npm package from its lockfile.
# Screenshots land in build/web/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."

.ci/install-deps build web
(cd web/test && npm ci --no-audit --no-fund)

cmake --workflow --preset release
cmake --workflow --preset web
node web/test/test.js
