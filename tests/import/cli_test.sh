#!/bin/sh
# End-to-end checks of the built importer: exit status, standard output and
# standard error. Usage: cli_test.sh PATH_TO_AKARI_IMPORT
set -u
prog=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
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

puzzle='5 3
1 9 9 5 9
9 9 9 9 9
9 0 9 9 4
'

printf '1..#.\r\n.....\r\n.0..4\r\n' >"$tmp/in"
run stdin_grid 0 -
expect_file stdin_grid "$tmp/out" "$puzzle"
expect_file stdin_grid "$tmp/err" ""

: >"$tmp/in"
printf '3 5\n1 . . # .\n. . . . .\n. 0 . . 4\n' >"$tmp/grid.txt"
run file_grid 0 "$tmp/grid.txt"
expect_file file_grid "$tmp/out" "$puzzle"

run url 0 'https://puzz.link/p?lightup/5/3/b.mae'
expect_file url "$tmp/out" "$puzzle"
expect_file url "$tmp/err" ""

# The first rows are fine: nothing of them may reach standard output.
printf '1..#.\n.....\n.0.q4\n' >"$tmp/bad.txt"
run bad_grid 1 "$tmp/bad.txt"
expect_err bad_grid "^akari-import: .*bad.txt:3:4: unexpected 'q'"

printf '..\n.\n' >"$tmp/in"
run bad_stdin 1 -
expect_err bad_stdin '^akari-import: <stdin>:2:2: row has 1 cell'

: >"$tmp/in"
run bad_url 1 'https://puzz.link/p?lightup/5/3/b.mae//'
expect_err bad_url '^akari-import: URL character 39: '

run missing_file 1 "$tmp/no such file"
expect_err missing_file "cannot read '.*no such file': "

run directory 1 "$tmp"
expect_err directory "cannot read '"

run no_argument 2
expect_err no_argument '^usage: akari-import SOURCE'

run two_arguments 2 a b
expect_err two_arguments '^usage: akari-import SOURCE'

if [ -w /dev/full ]; then
  "$prog" 'https://puzz.link/p?lightup/1/1/g' >/dev/full 2>"$tmp/err"
  status=$?
  if [ "$status" -ne 1 ] || ! grep -q 'cannot write' "$tmp/err"; then
    echo "FAIL full_disk: status $status"; cat "$tmp/err"
    failures=$((failures + 1))
  fi
fi

[ "$failures" -eq 0 ] && echo "all checks passed"
[ "$failures" -eq 0 ]
