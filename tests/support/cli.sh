# Helpers for the end-to-end scripts of the command-line tools. Source it
# after setting $prog (the program) and $tmp (a scratch directory); it counts
# faults in $failures. Standard input comes from $tmp/in, empty to begin with.
failures=0
case $prog in /*) ;; *) prog=$PWD/$prog ;; esac  # scripts may change directory
name=$(basename "$prog")
: >"$tmp/in"

fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

# run NAME WANT_STATUS ARGS... (standard input from $tmp/in)
run() {
  name_=$1 want=$2
  shift 2
  "$prog" "$@" <"$tmp/in" >"$tmp/out" 2>"$tmp/err"
  status=$?
  if [ "$status" -ne "$want" ]; then
    fail "$name_: status $status, expected $want"; cat "$tmp/err"
  fi
}

# expect_file NAME FILE EXPECTED_TEXT
expect_file() {
  printf '%s' "$3" >"$tmp/want"
  if ! cmp -s "$2" "$tmp/want"; then
    fail "$1: $(basename "$2") differs:"; cat "$2"
  fi
}

# expect_out NAME TEXT: standard output is exactly TEXT, standard error empty.
expect_out() {
  expect_file "$1" "$tmp/out" "$2"
  expect_file "$1" "$tmp/err" ""
}

# expect_err NAME PATTERN: standard error is one line matching PATTERN and
# standard output is empty.
expect_err() {
  if [ "$(wc -l <"$tmp/err")" -ne 1 ] || ! grep -q -- "$2" "$tmp/err"; then
    fail "$1: standard error is not one line matching '$2':"; cat "$tmp/err"
  fi
  expect_file "$1" "$tmp/out" ""
}

# expect_usage NAME ARGS...: a usage error: status 2, "PROGRAM: reason" and
# the usage line on standard error, nothing on standard output.
expect_usage() {
  label=$1
  shift
  run "$label" 2 "$@"
  if [ "$(wc -l <"$tmp/err")" -ne 2 ] || ! head -n 1 "$tmp/err" | grep -q "^$name: " ||
     ! sed -n 2p "$tmp/err" | grep -q "^usage: $name \[OPTION\]\.\.\."; then
    fail "$label: not a reason and the usage line:"; cat "$tmp/err"
  fi
  expect_file "$label" "$tmp/out" ""
}

# expect_failed_write NAME ARGS...: with standard output on a full disk the
# program says so in one line and ends with status 1.
expect_failed_write() {
  label=$1
  shift
  [ -w /dev/full ] || return 0
  "$prog" "$@" <"$tmp/in" >/dev/full 2>"$tmp/err"
  status=$?
  if [ "$status" -ne 1 ] || [ "$(wc -l <"$tmp/err")" -ne 1 ] ||
     ! grep -q "^$name: cannot write standard output: " "$tmp/err"; then
    fail "$label: status $status"; cat "$tmp/err"
  fi
}

# expect_shell PATTERN...: what every tool's shell does. --help and -h print
# the usage line, the exit statuses and lines matching each PATTERN (the
# tool's options with their defaults, its inputs); --version prints
# "PROGRAM X.Y.Z"; both fail on a full disk; a stray option is a usage error.
expect_shell() {
  run help 0 --help
  for pattern in "^usage: $name \[OPTION\]\.\.\." '^Options' '^  -h, --help  ' '^  --version  ' \
                 '^Exit status:$' '^  0  ' '^  1  ' '^  2  usage error$' "$@"; do
    grep -q -- "$pattern" "$tmp/out" || fail "help: no line matches '$pattern'"
  done
  [ -s "$tmp/err" ] && fail "help: standard error: $(cat "$tmp/err")"
  cp "$tmp/out" "$tmp/help"
  run short_help 0 -h
  cmp -s "$tmp/out" "$tmp/help" || fail "-h: not the text of --help"
  run version 0 --version
  grep -qx "$name [0-9][0-9]*\.[0-9][0-9]*\.[0-9][0-9]*" "$tmp/out" || fail "version: $(cat "$tmp/out")"
  expect_failed_write help_full_disk --help
  expect_failed_write version_full_disk --version
  for args in --bogus --bogus=1 -x --help=1 --version=; do
    expect_usage "usage($args)" "$args"
  done
}

# Whether with_memory_limit limits anything: not under AddressSanitizer,
# which reserves far more address space than any such limit allows.
memory_limits_apply() {
  [ -z "${ASAN_OPTIONS-}" ] && ! grep -qa __asan_init "$prog"
}

# with_memory_limit KIB COMMAND...: runs COMMAND with its address space
# limited, where limits apply.
with_memory_limit() {
  limit=$1
  shift
  if memory_limits_apply; then
    (ulimit -v "$limit" && "$@")
  else
    "$@"
  fi
}

# expect_out_of_memory NAME WANT_STATUS ARGS...: under address-space limits
# from a few megabytes up ($memory_limits, in KiB), every run ends as it does without a limit (status
# WANT_STATUS, nothing on standard error) or with status 1 and one line
# ending "not enough memory"; never with a crash. The smallest limit must be
# too small. Nothing is run where limits do not apply: without one, the
# program may take as long as its task does.
expect_out_of_memory() {
  memory_limits_apply || return 0
  label=$1 want=$2
  shift 2
  short=0
  for limit in ${memory_limits:-8000 12000 16000 24000 32000}; do
    with_memory_limit "$limit" "$prog" "$@" <"$tmp/in" >"$tmp/out" 2>"$tmp/err"
    status=$?
    if [ "$status" -eq 1 ] && [ "$(wc -l <"$tmp/err")" -eq 1 ] &&
       grep -q "^$name: .*not enough memory$" "$tmp/err"; then
      short=$((short + 1))
    elif [ "$status" -eq 127 ] && grep -q 'error while loading shared libraries' "$tmp/err"; then
      :  # the limit left the loader no room: the program never ran
    elif [ "$status" -ne "$want" ] || [ -s "$tmp/err" ]; then
      fail "$label under $limit KiB: status $status"; head -c 300 "$tmp/err"
    fi
  done
  if [ "$short" -eq 0 ]; then
    fail "$label: memory never ran out"
  fi
}

finish() {
  [ "$failures" -eq 0 ] && echo "all checks passed"
  [ "$failures" -eq 0 ]
}
