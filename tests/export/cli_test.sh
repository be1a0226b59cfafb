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

# --format: every notation and both pictures; a player's marks kept where
# the format holds them, a light's rays lit in a picture.
printf '1*.#.\n..+..\n.0..4\n' >"$tmp/marks.txt"
run format_url 0 --format url "$tmp/marks.txt"
expect_out format_url 'https://puzz.link/p?lightup/5/3/b.mae
'
run format_grid 0 --format grid "$tmp/marks.txt"
expect_out format_grid '1*.#.
..+..
.0..4
'
run format_pzprv3 0 --format=pzprv3 "$tmp/marks.txt"
expect_out format_pzprv3 'pzprv3
lightup
3
5
1 # . - .
. . + . .
. 0 . . 4
'
run format_text 0 --format text "$tmp/marks.txt"
expect_out format_text '    1 2 3 4 5  
  +-----------+
1 | 1 * . #   |
2 |   . x     |
3 |   0     4 |
  +-----------+
'
"$prog" --format svg "$tmp/marks.txt" >"$tmp/out" 2>"$tmp/err" || fail "format_svg: status $?"
grep -q '<circle class="light" data-row="1" data-col="2" ' "$tmp/out" || fail "format_svg: no light"
[ "$(grep -c 'class="light"' "$tmp/out")" -eq 1 ] || fail "format_svg: not one light"
# Text pictures follow each other, a blank line apart.
run format_text_several 1 --format text "$examples/tiny-3x3.txt" "$tmp/no such file" "$examples/tiny-3x3.txt"
[ "$(grep -c '^1 |       |$' "$tmp/out")" -eq 2 ] && [ "$(grep -c '^$' "$tmp/out")" -eq 1 ] ||
  fail "format_text_several: $(cat "$tmp/out")"

# --solution: the lights akari prints (the pictures are checked against akari
# by check_pictures.py); a puzzle without one is status 4 with a message.
run solution_grid 0 --solution --format grid "$examples/tiny-3x3.txt"
expect_out solution_grid '.*.
*4*
.*.
'
run solution_pzprv3 0 --solution --format pzprv3 "$examples/tiny-3x3.txt"
expect_out solution_pzprv3 'pzprv3
lightup
3
3
. # .
# 4 #
. # .
'
run solution_text 0 --solution --format text "$examples/tiny-3x3.txt"
expect_out solution_text '    1 2 3  
  +-------+
1 | . * . |
2 | * 4 * |
3 | . * . |
  +-------+
'
run no_solution 4 --solution --format text "$examples/no-solution-3x3.txt"
expect_err no_solution "^akari-export: $examples/no-solution-3x3.txt: the puzzle has no solution$"
run no_solution_several 4 --solution --format text "$examples/no-solution-3x3.txt" "$examples/tiny-3x3.txt"
grep -q '^3 | \. \* \. |$' "$tmp/out" || fail "no_solution_several: the other puzzle not drawn"
run no_solution_and_bad 1 --solution --format text "$examples/no-solution-3x3.txt" "$tmp/no such file"
expect_usage solution_url --solution "$examples/tiny-3x3.txt"
expect_usage solution_format_url --format url --solution "$examples/tiny-3x3.txt"
expect_usage svg_several --format svg "$examples/tiny-3x3.txt" "$examples/tiny-3x3.txt"
expect_usage grid_several --format grid "$examples/tiny-3x3.txt" "$examples/tiny-3x3.txt"
expect_usage bad_format --format png "$examples/tiny-3x3.txt"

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
expect_shell '^  Each INPUT is a puzz.link URL, a puzzle file' '- for standard input' '^  --format ' \
  'default: url)' '^  --solution ' '^  4  '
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
