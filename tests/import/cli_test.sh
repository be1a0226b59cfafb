#!/bin/sh
# End-to-end checks of the built importer: exit status, standard output and
# standard error. Usage: cli_test.sh PATH_TO_AKARI_IMPORT
set -u
prog=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/../support/cli.sh"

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

# A save file of the site's editor, with a player's light and mark in it.
printf 'pzprv3\nlightup\n3\n5\n1 # . - .\n. . + . .\n. 0 . . 4\n/\n' >"$tmp/save.txt"
run pzprv3 0 "$tmp/save.txt"
expect_file pzprv3 "$tmp/out" "$puzzle"

run url 0 'https://puzz.link/p?lightup/5/3/b.mae'
expect_file url "$tmp/out" "$puzzle"
expect_file url "$tmp/err" ""

# A puzzle file is read as akari reads it, and written in the usual form.
printf '5 3 1 9 9 5 9 9 9 9 9 9 9 0 9 9 4x' >"$tmp/in"
run puzzle_file 0 -
expect_file puzzle_file "$tmp/out" "$puzzle"
: >"$tmp/in"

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

# A line end or an escape in the URL must not reach the terminal raw.
run control_bytes 1 "$(printf 'https://puzz.link/p?light\033[2Jup/1/1/g')"
expect_err control_bytes 'URL character 26: unexpected byte 0x1B in the genre'

run huge_size 1 'https://puzz.link/p?lightup/99999999999999999999999/1/g'
expect_err huge_size 'more than 1000000000000 columns'

# The first byte is wrong: reading stops there, within little memory.
with_memory_limit 200000 "$prog" /dev/zero >"$tmp/out" 2>"$tmp/err"
status=$?
[ "$status" -eq 1 ] || { echo "FAIL dev_zero: status $status"; failures=$((failures + 1)); }
expect_err dev_zero '^akari-import: /dev/zero:1:1: expected the width, found byte 0x00$'

# A long one-column grid takes about a byte a cell, not a line's worth.
yes . | head -n 5000000 >"$tmp/in"
with_memory_limit 150000 "$prog" - <"$tmp/in" >"$tmp/out" 2>"$tmp/err"
status=$?
[ "$status" -eq 0 ] && [ "$(head -n 1 "$tmp/out")" = "1 5000000" ] ||
  { echo "FAIL one_column: status $status"; cat "$tmp/err"; failures=$((failures + 1)); }
: >"$tmp/in"

run missing_file 1 "$tmp/no such file"
expect_err missing_file "cannot read '.*no such file': "

run directory 1 "$tmp"
expect_err directory "cannot read '"

# The shell every tool shares: help, version, usage errors.
expect_shell '^  SOURCE is a puzz.link URL' '- for standard input'
expect_usage no_argument
expect_usage two_arguments a b
expect_usage options_end_before_a_flag -- - --help

# "--" ends the options: a file named like one is read.
printf '.\n' >"$tmp/--bogus"
(cd "$tmp" && "$prog" -- --bogus) >"$tmp/out" 2>"$tmp/err" || fail "options_end: status $?"
expect_out options_end '1 1
9
'

# An escape in a file name reaches standard error quoted.
run escape_in_name 1 "$tmp/$(printf 'a\033[2Jb')"
expect_err escape_in_name "cannot read '.*/a<byte 0x1B>\[2Jb': "

expect_failed_write full_disk 'https://puzz.link/p?lightup/1/1/g'

# Memory running out, wherever it does, is one line and status 1.
yes . | head -n 1000000 >"$tmp/in"
expect_out_of_memory out_of_memory 0 -
: >"$tmp/in"

finish
