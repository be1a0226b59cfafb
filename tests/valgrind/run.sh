#!/bin/sh
# Runs the program once under valgrind's memcheck and fails on any memory
# error, on any heap block or file descriptor still open at exit, on a word
# written to standard error, or on an exit status other than the expected one.
#
# usage: run.sh [--output FILE] [--error-line] STATUS PROGRAM [ARGUMENT...]
#   --output FILE  where the program's standard output goes (default
#                  /dev/null); /dev/full checks the path of a failed write
#   --error-line   the program must write exactly one line on standard error
#                  instead of nothing (akari-import and akari-export explain
#                  their failures)
set -u

output=/dev/null
if [ "$1" = --output ]; then
  output=$2
  shift 2
fi
error_lines=0
if [ "$1" = --error-line ]; then
  error_lines=1
  shift
fi
expected=$1
shift

work=$(mktemp -d "${TMPDIR:-/tmp}/akari-valgrind-XXXXXX")
trap 'rm -rf "$work"' EXIT

valgrind --log-file="$work/log" --error-exitcode=99 \
  --leak-check=full --show-leak-kinds=all --errors-for-leak-kinds=all \
  --track-fds=yes \
  "$@" <"/dev/null" >"$output" 2>"$work/stderr"
status=$?

fail() {
  echo "FAIL: $*"
  echo "--- valgrind log"
  cat "$work/log"
  exit 1
}

[ "$status" -ne 99 ] || fail "valgrind found errors or leaks"
[ "$status" -eq "$expected" ] || fail "exit status $status, expected $expected"
if [ "$error_lines" -eq 0 ]; then
  [ ! -s "$work/stderr" ] || fail "the program wrote to standard error: $(cat "$work/stderr")"
else
  # One line with its line end: no text after the last one.
  [ "$(wc -l <"$work/stderr")" -eq 1 ] && [ "$(sed -n '$=' "$work/stderr")" = 1 ] ||
    fail "standard error is not one line: $(cat "$work/stderr")"
fi
# Each descriptor open at exit is listed with where it was opened; those
# opened by the program itself, rather than inherited, were never closed.
left=$(awk '/Open file descriptor/ { fd = $0; next }
            fd != "" { if ($0 !~ /inherited from parent/) print fd; fd = "" }' "$work/log")
[ -z "$left" ] || fail "file descriptors left open at exit: $left"
grep -q "All heap blocks were freed" "$work/log" || fail "heap blocks left at exit"
echo "ok: status $status, no memory error, every block and descriptor released"
