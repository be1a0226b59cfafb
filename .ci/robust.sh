#!/usr/bin/env bash
# Robustness checks: the whole test suite under AddressSanitizer (leaks
# included) and UBSan, the program under valgrind's memcheck, and a bounded
# libFuzzer run (AKARI_FUZZ_SECONDS, 60 by default). Runs on a fresh machine
# as root and installs what it lacks from the Debian archive.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
command -v cmake >/dev/null || missing+=(cmake)
command -v g++ >/dev/null || missing+=(g++)
command -v iconv >/dev/null || missing+=(libc-bin)
command -v valgrind >/dev/null || missing+=(valgrind)
command -v clang++ >/dev/null || missing+=(clang)
[ -f /usr/lib/x86_64-linux-gnu/cmake/GTest/GTestConfig.cmake ] || missing+=(libgtest-dev)
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

# libFuzzer's runtime comes apart from clang, in the package of its version.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
  >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
  major=$(clang++ -dumpversion | cut -d. -f1)
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "libclang-rt-$major-dev"
fi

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
