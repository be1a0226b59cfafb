# Helpers for the end-to-end scripts of the command-line tools. Source it
# after setting $prog (the program) and $tmp (a scratch directory); it counts
# faults in $failures.
failures=0

# run NAME WANT_STATUS ARGS... (standard input from $tmp/in)
run() {
  name=$1 want=$2
  shift 2
  "$prog" "$@" <"$tmp/in" >"$tmp/out" 2>"$tmp/err"
  status=$?
  if [ "$status" -ne "$want" ]; then
    echo "FAIL $name: status $status, expected $want"; cat "$tmp/err"
    failures=$((failures + 1))
  fi
}

# expect_file NAME FILE EXPECTED_TEXT
expect_file() {
  printf '%s' "$3" >"$tmp/want"
  if ! cmp -s "$2" "$tmp/want"; then
    echo "FAIL $1: $(basename "$2") differs:"; cat "$2"
    failures=$((failures + 1))
  fi
}

# expect_err NAME PATTERN: standard error is one line matching PATTERN and
# standard output is empty.
expect_err() {
  if [ "$(wc -l <"$tmp/err")" -ne 1 ] || ! grep -q -- "$2" "$tmp/err"; then
    echo "FAIL $1: standard error is not one line matching '$2':"; cat "$tmp/err"
    failures=$((failures + 1))
  fi
  expect_file "$1" "$tmp/out" ""
}

# expect_failed_write NAME ARGS...: with standard output on a full disk the
# program says so and ends with status 1.
expect_failed_write() {
  name=$1
  shift
  [ -w /dev/full ] || return 0
  "$prog" "$@" <"$tmp/in" >/dev/full 2>"$tmp/err"
  status=$?
  if [ "$status" -ne 1 ] || [ "$(wc -l <"$tmp/err")" -ne 1 ] || ! grep -q 'cannot write' "$tmp/err"; then
    echo "FAIL $name: status $status"; cat "$tmp/err"
    failures=$((failures + 1))
  fi
}

# with_memory_limit KIB COMMAND...: runs COMMAND with its address space
# limited, except under AddressSanitizer, which reserves far more address
# space than any such limit allows.
with_memory_limit() {
  limit=$1
  shift
  if [ -n "${ASAN_OPTIONS-}" ] || grep -qa __asan_init "$prog"; then
    "$@"
  else
    (ulimit -v "$limit" && "$@")
  fi
}

finish() {
  [ "$failures" -eq 0 ] && echo "all checks passed"
  [ "$failures" -eq 0 ]
}
