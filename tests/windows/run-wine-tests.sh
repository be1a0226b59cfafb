#!/usr/bin/env bash
# Runs the Windows program under Wine, headless, in a throwaway Wine prefix:
#
#   cmake --workflow --preset windows && tests/windows/run-wine-tests.sh
#
# 1. akari.exe imports only DLLs that every Windows has, and reserves the
#    1 MiB stack that Windows programs get by default.
# 2. The end-to-end suite (tests/app/program_test.cpp, built for Linux) runs
#    akari.exe through Wine and expects CR LF line ends.
# 3. The same puzzles give the same bytes as the Linux program, once each
#    CR LF is read as LF and the timing number is set aside; the timing
#    number has its three-digit exponent.
# 4. A search that nests once per pair of cells, 8096 levels deep, runs in
#    that 1 MiB stack: 1 MiB / 8096 is under 130 bytes a level, less than one
#    frame of a recursive search takes.
# 5. Windows paths: a drive path and a relative path with backslashes.
# 6. The companion tools (akari-import, -export, -check, -generate, -hint):
#    each import only system DLLs (step 1), and every run of a small table
#    gives exactly the Linux tool's bytes on standard output and standard
#    error, LF line ends included, and its exit status: their output is
#    files shared between platforms.
#
# Argument: the program (default build/windows/src/app/akari.exe); the tools
# are taken from beside it, under build/windows/src/. Builds the Linux test
# binary, program and tools with the dev preset. Installs nothing: needs
# wine (or wine64), and x86_64-w64-mingw32-objdump for step 1.
set -euo pipefail
export LC_ALL=C

root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
exe=$(realpath "${1:-build/windows/src/app/akari.exe}")
[ -f "$exe" ] || { echo "no $exe: run cmake --workflow --preset windows first" >&2; exit 2; }
windows_src=$(dirname "$(dirname "$exe")")
tools="import export check generate hint"
for t in $tools; do
  [ -f "$windows_src/$t/akari-$t.exe" ] ||
    { echo "no $windows_src/$t/akari-$t.exe: run cmake --workflow --preset windows first" >&2; exit 2; }
done

if command -v wine >/dev/null; then wine=wine
elif command -v wine64 >/dev/null; then wine=wine64
elif [ -x /usr/lib/wine/wine64 ]; then wine=/usr/lib/wine/wine64
else echo "Wine is not installed" >&2; exit 2
fi
if command -v wineserver >/dev/null; then wineserver=wineserver
else wineserver=/usr/lib/wine/wineserver
fi

passed=0
failed=0
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }
pass() { echo "ok: $*"; passed=$((passed + 1)); }
started=$(date +%s)
elapsed() { echo "$(( $(date +%s) - started )) s"; }

# --- Linux side: the suite's binary and the program to compare with --------
cmake --preset dev >/dev/null
cmake --build --preset dev --target program_tests akari \
  $(for t in $tools; do echo "akari-$t"; done) >/dev/null
linux_akari="$root/build/dev/src/app/akari"
program_tests="$root/build/dev/tests/app/program_tests"

# --- A private, headless Wine -----------------------------------------------
work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  "$wineserver" -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
"$wine" wineboot -i >/dev/null 2>&1
echo "wine prefix ready after $(elapsed)"

# --- 1. What the .exe files need from the system -----------------------------
if command -v x86_64-w64-mingw32-objdump >/dev/null; then
  programs=("$exe")
  for t in $tools; do programs+=("$windows_src/$t/akari-$t.exe"); done
  for program in "${programs[@]}"; do
    name=$(basename "$program")
    headers=$(x86_64-w64-mingw32-objdump -p "$program")
    dlls=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
    if grep -qviE '^(kernel32|msvcrt|ucrtbase|api-ms-win-.*)\.dll$' <<<"$dlls"; then
      fail "$name imports DLLs that a bare Windows lacks:" $dlls
    else
      pass "$name imports only" $dlls
    fi
    stack=$(sed -n 's/^SizeOfStackReserve\s*//p' <<<"$headers")
    if [ $((16#$stack)) -eq 1048576 ]; then pass "$name: stack reserve 1 MiB"
    else fail "$name: stack reserve is 0x$stack bytes, not 1 MiB"
    fi
  done
else
  echo "skipped: the DLL and stack check (no x86_64-w64-mingw32-objdump)"
fi

# --- 2. The end-to-end suite ----------------------------------------------------
if AKARI_RUNNER="$wine" AKARI_PROGRAM="$exe" AKARI_LINE_END=crlf \
   "$program_tests" --gtest_brief=1; then
  pass "end-to-end suite under Wine ($(elapsed))"
else
  fail "end-to-end suite under Wine"
fi

# --- 3 and 4. Same bytes as the Linux program ---------------------------------
timing_prefix=$'\x89\x89\x8E\x5A\x8E\x9E\x8A\xD4:'  # 演算時間: in Shift-JIS
timing_re="^${timing_prefix}(0|[0-9]+(\\.[0-9]+)?|[0-9](\\.[0-9]+)?e[-+][0-9]{3})\\[s\\]\$"

count() { tr -cd "$1" <"$2" | wc -c; }

# compare NAME PUZZLE: runs both programs on PUZZLE (the Linux one in the
# background while Wine runs) and compares all the output but the timing
# number.
compare() {
  local name=$1 puzzle=$2 lin="$work/$1.linux" win="$work/$1.windows"
  local lin_status=0 win_status=0 t0 lin_pid secs
  t0=$(date +%s)
  "$linux_akari" "$puzzle" >"$lin" 2>/dev/null &
  lin_pid=$!
  "$wine" "$exe" "$puzzle" >"$win" 2>"$win.err" </dev/null || win_status=$?
  wait "$lin_pid" || lin_status=$?
  if [ "$win_status" -ne "$lin_status" ] && [ "$win_status" -ne 0 ] &&
     [ ! -s "$win" ] && [ ! -s "$win.err" ]; then
    # Under heavy load a Wine run of the classic example once ended with
    # status 1 and nothing on stderr, and twelve repeats of it all passed.
    # Only a run that wrote nothing at all is repeated, once: a fault of the
    # program shows again in the repeat.
    echo "note: $name: Wine run ended with status $win_status and no output; repeating it once"
    win_status=0
    "$wine" "$exe" "$puzzle" >"$win" 2>"$win.err" </dev/null || win_status=$?
  fi
  secs=$(( $(date +%s) - t0 ))
  if [ "$win_status" -ne "$lin_status" ] || [ -s "$win.err" ]; then
    fail "$name: exit status $win_status (Linux $lin_status), $(wc -c <"$win") bytes on stdout, $(wc -c <"$win.err") bytes on stderr"
    return
  fi
  # Every LF of the Linux output is a CR LF in the Windows output and no
  # other CR occurs: equal counts, then equal bytes once CR LF is read as LF.
  if [ "$(count '\r' "$lin")" -ne 0 ] ||
     [ "$(count '\r' "$win")" -ne "$(count '\n' "$win")" ] ||
     [ "$(count '\n' "$win")" -ne "$(count '\n' "$lin")" ]; then
    fail "$name: line ends are not exactly CR LF"
    return
  fi
  local keep=cat note="exit status $win_status"
  if [ "$win_status" -eq 0 ]; then
    local win_time lin_time
    win_time=$(tail -n 1 "$win")
    lin_time=$(tail -n 1 "$lin")
    if ! [[ $win_time =~ $timing_re && $lin_time =~ $timing_re ]]; then
      fail "$name: timing line not as expected: $(printf %q "$win_time")"
      return
    fi
    keep="sed \$d"  # the timing line: the last line, without a line end
    note="timing number ${win_time#"$timing_prefix"}"
  fi
  if cmp -s <(sed 's/\r$//' "$win" | $keep) <($keep "$lin"); then
    pass "$name: same bytes as the Linux program ($(wc -c <"$win") bytes, Wine run ${secs} s, $note)"
  else
    fail "$name: output differs from the Linux program's"
  fi
}

compare one-cell tests/app/data/one-cell.txt
compare no-solution tests/app/data/no-solution.txt
compare bad-cell tests/app/data/bad-cell.txt
for puzzle in examples/*.txt; do
  [ -e "$puzzle" ] && compare "example-$(basename "$puzzle" .txt)" "$puzzle"
done

# 8096 pairs of open cells, each pair walled off from the others (rows of
# "9 9 5 5" and "5 5 9 9"): the search guesses once per pair, 8097 levels.
awk 'BEGIN {
  w = 176; h = 184; print w, h
  for (r = 0; r < h; r++) {
    line = ""
    for (c = 0; c < w; c++) line = line ((c % 4 < 2) == (r % 2 == 0) ? "9 " : "5 ")
    print line
  }
}' >"$work/pairs.txt"
compare deep-search "$work/pairs.txt"

# --- 5. Windows paths --------------------------------------------------------------
reference=$(sed '$d' "$work/one-cell.windows" | od -An -tx1)
drive_path=$("$wine" winepath -w "$root/tests/app/data/one-cell.txt" 2>/dev/null | tr -d '\r')
for form in "$drive_path" 'data\one-cell.txt'; do
  out=$(cd tests/app && "$wine" "$exe" "$form" 2>&1 | sed '$d' | od -An -tx1)
  if [ -n "$out" ] && [ "$out" = "$reference" ]; then pass "path $form"
  else fail "path $form"
  fi
done

# --- 6. The companion tools: the same bytes as on Linux ------------------------
# tool NAME STATUS STDIN TOOL ARGUMENT...: runs the Linux and the Windows
# TOOL (import, export, ...) with standard input from the file STDIN and
# compares standard output and standard error byte for byte, with no line
# end converted, and the exit status, which must be STATUS on both.
# LINUX_ARGS, when set, replaces the arguments of the Linux run (a Windows
# path against its Linux form).
tool() {
  local name=$1 status=$2 input=$3 t=$4 lin="$work/tool-$1.linux" win="$work/tool-$1.windows"
  shift 4
  local lin_status=0 win_status=0
  local -a lin_args=("$@")
  [ -n "${LINUX_ARGS+set}" ] && eval "lin_args=($LINUX_ARGS)"
  "$root/build/dev/src/$t/akari-$t" "${lin_args[@]}" <"$input" >"$lin" 2>"$lin.err" || lin_status=$?
  "$wine" "$windows_src/$t/akari-$t.exe" "$@" <"$input" >"$win" 2>"$win.err" || win_status=$?
  if [ "$win_status" -ne "$lin_status" ] && [ ! -s "$win" ] && [ ! -s "$win.err" ]; then
    echo "note: tool $name: Wine run ended with status $win_status and no output; repeating it once"
    win_status=0
    "$wine" "$windows_src/$t/akari-$t.exe" "$@" <"$input" >"$win" 2>"$win.err" || win_status=$?
  fi
  if [ "$lin_status" -ne "$status" ]; then
    fail "tool $name: the Linux akari-$t ended with status $lin_status, not $status"
  elif [ "$win_status" -ne "$lin_status" ]; then
    fail "tool $name: exit status $win_status (Linux $lin_status)"
  elif ! cmp -s "$win" "$lin"; then
    fail "tool $name: standard output differs from Linux's ($(wc -c <"$win") bytes, $(count '\r' "$win") CR; Linux $(wc -c <"$lin") bytes)"
  elif ! cmp -s "$win.err" "$lin.err"; then
    fail "tool $name: standard error differs from Linux's: $(head -c 200 "$win.err" | od -c | head -3)"
  else
    pass "tool $name: same bytes as on Linux ($(wc -c <"$win") on stdout, $(wc -c <"$win.err") on stderr, status $win_status)"
  fi
}

tools_started=$(date +%s)
none=/dev/null
url='https://puzz.link/p?lightup/10/10/h6.h.h.j7.l.j6eb.h.h.g.h116..k6.he.i.jah.m.i.h.gc'
# Inputs with CR LF line ends: a puzzle file, a text grid with a player's
# marks, a pzprv3 file; and standard input with a Ctrl-Z byte (0x1A), which
# a text-mode stream would take for the end of the input.
sed 's/$/\r/' examples/classic-10x10.txt >"$work/crlf-puzzle.txt"
printf '.*.\r\n.4.\r\n+..\r\n' >"$work/crlf-grid.txt"
sed 's/$/\r/' tests/import/data/sample.pzprv3 >"$work/crlf.pzprv3"
printf '1..#.\r\n.....\r\n.0.\x1a4\r\n' >"$work/ctrl-z.txt"

for t in $tools; do
  tool "$t-help" 0 $none "$t" --help
  tool "$t-version" 0 $none "$t" --version
  tool "$t-usage" 2 $none "$t" --no-such-option
done
tool import-example 0 $none import examples/classic-10x10.txt
tool import-url 0 $none import "$url"
tool import-pzprv3 0 $none import tests/import/data/sample.pzprv3
tool import-crlf-pzprv3 0 $none import "$work/crlf.pzprv3"
tool import-crlf-grid-stdin 0 "$work/crlf-grid.txt" import -
tool import-ctrl-z-stdin 1 "$work/ctrl-z.txt" import -
tool import-bad 1 $none import tests/app/data/bad-cell.txt
tool import-missing 1 $none import no-such-file.txt
tool export-examples 0 $none export examples/*.txt
tool export-pzprv3 0 $none export --format pzprv3 "$work/crlf-puzzle.txt"
tool export-text 0 $none export --format text --solution "$url"
tool export-svg 0 $none export --format svg --solution examples/classic-10x10.txt
tool export-grid-stdin 0 "$work/crlf-grid.txt" export --format grid -
tool check-examples 4 $none check examples/*.txt tests/app/data/one-cell.txt
tool check-json-steps 0 $none check --json --steps tests/check/data/janko-001-10x10.txt
tool check-codes 1 $none check tests/app/data/bad-cell.txt
tool generate-seed 0 $none generate --size 12x10 --symmetry 2 --walls 0.3 --seed 7
tool generate-several 0 $none generate --size 8x8 --level lookahead --number 3 --seed 41 --url
# 2,229 attempts, on several threads on Linux and one after another here.
tool generate-search 0 $none generate --size 8x8 --level search --seed 3
tool hint-broken 3 $none hint tests/hint/data/broken.txt
tool hint-pzprv3 0 $none hint --steps --mistakes tests/hint/data/in-progress.pzprv3
tool hint-crlf-stdin 0 "$work/crlf-grid.txt" hint --json -
# Windows paths: a drive path and a relative path with backslashes, each
# against the Linux tool given the path in its Linux form.
drive_puzzle=$("$wine" winepath -w "$root/examples/tiny-3x3.txt" 2>/dev/null | tr -d '\r')
LINUX_ARGS='examples/tiny-3x3.txt' tool export-drive-path 0 $none export "$drive_puzzle"
LINUX_ARGS='--steps tests/hint/data/broken.txt' \
  tool hint-backslash-path 3 $none hint --steps 'tests\hint\data\broken.txt'
echo "the companion tools' table took $(( $(date +%s) - tools_started )) s"

echo "Wine tests took $(elapsed)"
echo "windows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
