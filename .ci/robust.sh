#!/usr/bin/env bash
# Robustness checks: the whole test suite under AddressSanitizer (leaks
# included) and UBSan, the program under valgrind's memcheck, and a bounded
# libFuzzer run (AKARI_FUZZ_SECONDS, 60 by default). Runs on a fresh machine
# as root; .ci/install-deps installs what it lacks from the Debian archive.
set -euo pipefail
cd "$(dirname "$0")/.."

.ci/install-deps build test robust

start=$(date +%s)
step() {
  local name=$1
  shift
  local t0
  t0=$(date +%s)
  "$@"
  echo "robust: $name took $(( $(date +%s) - t0 )) s"
}

step "asan test suite" cmake --workflow --preset asan
step "valgrind" cmake --workflow --preset valgrind
step "fuzzing" cmake --workflow --preset fuzz
echo "robust: all checks took $(( $(date +%s) - start )) s"
