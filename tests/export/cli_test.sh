#!/bin/sh
# End-to-end checks of the built exporter, and of the way back through the
# importer. Usage: cli_test.sh AKARI_EXPORT AKARI_IMPORT EXAMPLES_DIR
set -u
prog=$1
import=$2
examples=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/../support/cli.sh"

: >"$tmp/in"
printf '5 3\n1 9 9 5 9\n9 9 9 9 9\n9 0 9 9 4\n' >"$tmp/p.txt"
run file 0 "$tmp/p.txt"
expect_file file "$tmp/out" 'https://puzz.link/p?lightup/5/3/b.mae
'
expect_file file "$tmp/err" ""

printf '2 1 4 5' >"$tmp/in"
run stdin 0 -
expect_file stdin "$tmp/out" 'https://puzz.link/p?lightup/2/1/4./
'

# Every example goes to a URL and comes back the same puzzle.
for puzzle in "$examples"/*.txt; do
  url=$("$prog" "$puzzle") && "$import" "$url" >"$tmp/back" ||
    { echo "FAIL round trip of $puzzle"; failures=$((failures + 1)); continue; }
  [ "$(tr -s ' \n' '  ' <"$tmp/back")" = "$(tr -s ' \n' '  ' <"$puzzle")" ] ||
    { echo "FAIL round trip of $puzzle: $url"; failures=$((failures + 1)); }
done

# A light, a lit cell and a no-light mark are akari's: the URL has them as
# open cells.
printf '3 1\n6 7 8\n' >"$tmp/in"
run solving_state 0 -
expect_file solving_state "$tmp/out" 'https://puzz.link/p?lightup/3/1/i
'

# Every notation, found from the content, or named by --from.
printf '1*.#.\n..+..\n.0..4\n' >"$tmp/in"
run grid 0 -
expect_file grid "$tmp/out" 'https://puzz.link/p?lightup/5/3/b.mae
'
run grid_forced 0 --from grid -
expect_file grid_forced "$tmp/out" 'https://puzz.link/p?lightup/5/3/b.mae
'
run grid_forced_as_puzzle 1 --from=puzzle -
expect_err grid_forced_as_puzzle '^akari-export: <stdin>:1:'
run bad_from 2 --from=svg -
printf 'pzprv3\nlightup\n3\n5\n1 # . - .\n. . + . .\n. 0 . . 4\n' >"$tmp/in"
run pzprv3 0 -
expect_file pzprv3 "$tmp/out" 'https://puzz.link/p?lightup/5/3/b.mae
'
: >"$tmp/in"
run url 0 'https://pzv.jp/p.html?akari/5/3/b.ma4'
expect_file url "$tmp/out" 'https://puzz.link/p?lightup/5/3/b.mae
'

: >"$tmp/in"
with_memory_limit 200000 "$prog" /dev/zero >"$tmp/out" 2>"$tmp/err"
status=$?
[ "$status" -eq 1 ] || { echo "FAIL dev_zero: status $status"; failures=$((failures + 1)); }
expect_err dev_zero '^akari-export: /dev/zero:1:1: expected the width, found byte 0x00$'

run missing_file 1 "$tmp/no such file"
expect_err missing_file "cannot read '.*no such file': "

run directory 1 "$tmp"
expect_err directory "cannot read '"

# The shell every tool shares: help, version, usage errors.
expect_shell '^  Each INPUT is a puzz.link URL, a puzzle file' '- for standard input'
expect_usage no_argument

# Several inputs: one URL a line, in order; a bad one writes no line, is
# reported, and the others go on.
printf '1 1 9' >"$tmp/in"
run several 0 "$tmp/p.txt" - "$tmp/p.txt"
expect_out several 'https://puzz.link/p?lightup/5/3/b.mae
https://puzz.link/p?lightup/1/1/g
https://puzz.link/p?lightup/5/3/b.mae
'
run several_one_bad 1 "$tmp/no such file" -- "$tmp/p.txt"
expect_file several_one_bad "$tmp/out" 'https://puzz.link/p?lightup/5/3/b.mae
'
grep -qx "akari-export: cannot read '.*no such file': No such file or directory" "$tmp/err" ||
  fail "several_one_bad: $(cat "$tmp/err")"
: >"$tmp/in"

# Memory running out is one line and status 1; a large puzzle, so the
# ladder of limits is short.
{ echo 2000 2000; yes 9 | head -n 4000000; } >"$tmp/large.txt"
memory_limits="8000 16000" expect_out_of_memory out_of_memory 0 "$tmp/large.txt"

expect_failed_write full_disk "$tmp/p.txt"
expect_failed_write full_disk_several "$tmp/p.txt" "$tmp/p.txt"

finish
