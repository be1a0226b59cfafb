#!/bin/sh
# End-to-end checks of the built akari-check: exit status, standard output
# and standard error. Usage: cli_test.sh PATH_TO_AKARI_CHECK SOURCE_DIR
set -u
prog=$1
examples=$2/examples
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/../support/cli.sh"

run unique 0 "$examples/tiny-3x3.txt"
expect_out unique 'Solutions: exactly one
Level: rules (the local rules alone solve it)
Solution (* light, . no light):
. * .
* 4 *
. * .
'

run none 4 "$examples/no-solution-3x3.txt"
expect_out none 'Solutions: none
Level: lookahead (the rules with a one-cell lookahead show that it has no solution)
'

# Two open cells side by side on top of two walls: either may hold the light.
printf '2 2\n9 9\n5 5\n' >"$tmp/in"
run several_stdin 3 -
expect_out several_stdin 'Solutions: 2
Level: search (1 search node)
Undetermined cells: 2 (? differs between solutions; *, . the same in all)
? ?
# #
'

: >"$tmp/in"
run json 3 --json "$examples/several-solutions-5x5.txt"
grep -q '"solutions":2,"exact":false,' "$tmp/out" || fail "json: no capped count in $(cat "$tmp/out")"
grep -q '"level":"search"' "$tmp/out" || fail "json: no level"
grep -q '"lights":null}' "$tmp/out" || fail "json: lights of several solutions"
[ "$(wc -l <"$tmp/out")" -eq 1 ] || fail "json: not one line"

run json_count 3 --count 100 --json "$examples/several-solutions-5x5.txt"
grep -q '"solutions":30,"exact":true,' "$tmp/out" || fail "json_count: $(cat "$tmp/out")"

run count_exact 3 --count=30 "$examples/several-solutions-5x5.txt"
head -n 1 "$tmp/out" | grep -qx 'Solutions: 30' || fail "count_exact: $(head -n 1 "$tmp/out")"
run count_capped 3 --count 29 "$examples/several-solutions-5x5.txt"
head -n 1 "$tmp/out" | grep -qx 'Solutions: more than 29' || fail "count_capped: $(head -n 1 "$tmp/out")"

run json_unique 0 --json "$examples/tiny-3x3.txt"
expect_out json_unique "{\"file\":\"$examples/tiny-3x3.txt\",\"width\":3,\"height\":3,\"solutions\":1,\"exact\":true,\"undetermined\":[],\"level\":\"rules\",\"search_nodes\":0,\"lights\":[[1,2],[2,1],[2,3],[3,2]]}
"

printf '2 2\n9 9\n9 6\n' >"$tmp/bad.txt"
run light_code 1 "$tmp/bad.txt"
expect_err light_code "^akari-check: .*bad.txt: row 2, column 2: code 6 is not a puzzle cell"

printf '3 3\n9 9\n' >"$tmp/in"
run short_stdin 1 -
expect_err short_stdin '^akari-check: <stdin>: the cells end after 2 of 9$'
: >"$tmp/in"

run missing 1 "$tmp/no such file"
expect_err missing "^akari-check: cannot read '.*no such file': "
run directory 1 "$tmp"
expect_err directory "^akari-check: cannot read '"

# Control bytes from a file or its name are quoted, and a NUL cuts nothing.
printf '1 1\n\033[2J\000x\n' >"$tmp/$(printf 'e\033sc')"
run escape 1 "$tmp/$(printf 'e\033sc')"
expect_err escape "^akari-check: .*/e<byte 0x1B>sc: row 1, column 1: '<byte 0x1B>\[2J<byte 0x00>x' is not"

# The shell every tool shares: help, version, usage errors.
expect_shell '^  --count N ' 'default: 2)' '^  --json ' '^  3  ' '^  4  ' '- for standard input'
expect_usage no_input
for args in "--count" "--count 0" "--count x" "--count=1000000001" "--json=yes"; do
  # shellcheck disable=SC2086
  expect_usage "usage($args)" "$examples/tiny-3x3.txt" $args
done
expect_failed_write full_disk "$examples/tiny-3x3.txt"

# Several inputs: each report under "== INPUT", a bad input reported and the
# others going on; the status is the most serious, 1 over 4 over 3 over 0.
one="$examples/tiny-3x3.txt" several="$examples/several-solutions-5x5.txt"
none="$examples/no-solution-3x3.txt" bad="$tmp/no such file"
several() {
  want=$1
  shift
  run "several($*)" "$want" "$@"
  [ "$(grep -c '^== ' "$tmp/out")" -eq $# ] || fail "several($*): not one header an input"
}
several 0 "$one" "$one"
several 3 "$one" "$several" "$one"
several 4 "$several" "$none"
several 4 "$none" "$several"
several 1 "$none" "$bad" "$several"
several 1 "$bad" "$one"

printf '2 2\n9 9\n5 5\n' >"$tmp/in"
run several_text 1 "$one" "$bad" -
expect_file several_text "$tmp/out" "== $one
Solutions: exactly one
Level: rules (the local rules alone solve it)
Solution (* light, . no light):
. * .
* 4 *
. * .

== $bad

== -
Solutions: 2
Level: search (1 search node)
Undetermined cells: 2 (? differs between solutions; *, . the same in all)
? ?
# #
"
expect_file several_text "$tmp/err" "akari-check: cannot read '$bad': No such file or directory
"
run several_json 4 --json "$none" - "$one"
cut -d, -f1,4 "$tmp/out" >"$tmp/got"
expect_file several_json "$tmp/got" "{\"file\":\"$none\",\"solutions\":0
{\"file\":\"-\",\"solutions\":2
{\"file\":\"$one\",\"solutions\":1
"
: >"$tmp/in"

# Memory running out, wherever it does, is one line and status 1: a large
# board of walls, which needs little work once it fits.
awk 'BEGIN { print 1000, 1000; for (r = 0; r < 1000; r++) { s = "5"; for (c = 1; c < 1000; c++) s = s " 5"; print s } }' >"$tmp/walls.txt"
expect_out_of_memory out_of_memory 0 "$tmp/walls.txt"
memory_limits="8000 16000" expect_out_of_memory out_of_memory_second_input 0 "$one" "$tmp/walls.txt"

finish
