#!/usr/bin/env bash
# The Windows program: installs the MinGW-w64 cross compiler and Wine when
# they are missing, cross-builds akari.exe and runs its end-to-end suite
# under Wine. Needs the Linux test build's packages (.ci/run installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
command -v x86_64-w64-mingw32-g++ >/dev/null || missing+=(g++-mingw-w64-x86-64)
if ! command -v wine >/dev/null && ! command -v wine64 >/dev/null &&
   ! [ -x /usr/lib/wine/wine64 ]; then
  missing+=(wine wine64)
fi
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

start=$(date +%s)
cmake --workflow --preset windows
tests/windows/run-wine-tests.sh
echo "ci: Windows build and Wine suite took $(( $(date +%s) - start )) s"
