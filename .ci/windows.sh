#!/usr/bin/env bash
# The Windows program: installs the MinGW-w64 cross compiler, Wine and the
# Linux test build's packages when they are missing (.ci/install-deps),
# cross-builds akari.exe and the companion tools and runs their end-to-end
# suite under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

.ci/install-deps build test windows

start=$(date +%s)
cmake --workflow --preset windows
tests/windows/run-wine-tests.sh
echo "ci: Windows build and Wine suite took $(( $(date +%s) - start )) s"
