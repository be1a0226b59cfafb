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
Tier: basic (1 step: 1 basic)
Solution (* light, . no light):
    1 2 3  
  +-------+
1 | . * . |
2 | * 4 * |
3 | . * . |
  +-------+
'

run none 4 "$examples/no-solution-3x3.txt"
expect_out none 'Solutions: none
Level: lookahead (the rules with a one-cell lookahead show that it has no solution)
Tier: trial (6 steps: 2 basic, 2 pattern, 2 trial), then reasoning stops
'

# Two open cells side by side on top of two walls: either may hold the light.
printf '2 2\n9 9\n5 5\n' >"$tmp/in"
run several_stdin 3 -
expect_out several_stdin 'Solutions: 2
Level: search (1 search node)
Tier: none (reasoning stops at once)
Undetermined cells: 2 (? differs between solutions; *, . the same in all)
    1 2  
  +-----+
1 | ? ? |
2 | # # |
  +-----+
'

: >"$tmp/in"
run json 3 --json "$examples/several-solutions-5x5.txt"
grep -q '"solutions":2,"exact":false,' "$tmp/out" || fail "json: no capped count in $(cat "$tmp/out")"
grep -q '"level":"search"' "$tmp/out" || fail "json: no level"
grep -q '"lights":null,' "$tmp/out" || fail "json: lights of several solutions"
[ "$(wc -l <"$tmp/out")" -eq 1 ] || fail "json: not one line"

run json_count 3 --count 100 --json "$examples/several-solutions-5x5.txt"
grep -q '"solutions":30,"exact":true,' "$tmp/out" || fail "json_count: $(cat "$tmp/out")"

run count_exact 3 --count=30 "$examples/several-solutions-5x5.txt"
head -n 1 "$tmp/out" | grep -qx 'Solutions: 30' || fail "count_exact: $(head -n 1 "$tmp/out")"
run count_capped 3 --count 29 "$examples/several-solutions-5x5.txt"
head -n 1 "$tmp/out" | grep -qx 'Solutions: more than 29' || fail "count_capped: $(head -n 1 "$tmp/out")"

run json_unique 0 --json "$examples/tiny-3x3.txt"
expect_out json_unique "{\"file\":\"$examples/tiny-3x3.txt\",\"width\":3,\"height\":3,\"solutions\":1,\"exact\":true,\"undetermined\":[],\"level\":\"rules\",\"search_nodes\":0,\"lights\":[[1,2],[2,1],[2,3],[3,2]],\"difficulty\":{\"tier\":1,\"steps_per_tier\":[1,0,0,0,0]}}
"

# --steps: the walkthrough under the report, one numbered line a step, and
# the line that says why it ends; with --json the object gains "steps" and
# "end".
run steps 0 --steps "$examples/tiny-3x3.txt"
tail -n 3 "$tmp/out" >"$tmp/got"
expect_file steps "$tmp/got" 'Steps:
1. r1c2 light, r2c1 light, r2c3 light, r3c2 light: the 4 at r2c2 has exactly four free neighbours left (number-needs-all)
End: solved
'
run steps_classic 0 --steps "$examples/classic-10x10.txt"
grep -q '^Tier: pattern (26 steps: 23 basic, 3 pattern)$' "$tmp/out" || fail "steps_classic: no tier"
grep -qx '26\. r10c2 light: no other cell can light it (only-one-source)' "$tmp/out" ||
  fail "steps_classic: no last step"
[ "$(grep -c '^[0-9]*\. r[0-9]*c[0-9]* ' "$tmp/out")" -eq 26 ] || fail "steps_classic: not 26 steps"
run steps_several 3 --steps "$examples/several-solutions-5x5.txt"
tail -n 1 "$tmp/out" | grep -qx 'End: several solutions: reasoning stops, as r1c1 has a light in one solution and none in another' ||
  fail "steps_several: $(tail -n 1 "$tmp/out")"
run steps_none 4 --steps "$examples/no-solution-3x3.txt"
tail -n 2 "$tmp/out" >"$tmp/got"
expect_file steps_none "$tmp/got" '6. r2c1 light: the 1 at r2c2 has exactly one free neighbour left (number-needs-all)
End: no solution: r3c2 can no longer be lit
'
run steps_json 0 --steps --json "$examples/tiny-3x3.txt"
grep -q ',"difficulty":{"tier":1,"steps_per_tier":\[1,0,0,0,0\]},"steps":\[{"rule":"number-needs-all","tier":1,"cells":\[\[1,2,"light"\],\[2,1,"light"\],\[2,3,"light"\],\[3,2,"light"\]\],"because":\[\[2,2\]\]}\],"end":{"outcome":"solved","cells":\[\]}}$' "$tmp/out" ||
  fail "steps_json: $(cat "$tmp/out")"
run steps_json_none 4 --json --steps "$examples/no-solution-3x3.txt"
grep -q '"end":{"outcome":"no-solution","fault":"cell-unlit","cells":\[\[3,2\]\]}}$' "$tmp/out" ||
  fail "steps_json_none: $(cat "$tmp/out")"

printf '2 2\n9 9\n9 6\n' >"$tmp/bad.txt"
run light_code 1 "$tmp/bad.txt"
expect_err light_code "^akari-check: .*bad.txt:3:3: code 6 (a light) is solving state; a puzzle to analyse holds only codes 0-5 and 9$"

printf '3 3\n9 9\n' >"$tmp/in"
run short_stdin 1 -
expect_err short_stdin '^akari-check: <stdin>:3:1: expected the code of cell 3 of 9, found the end of the file$'

# Nothing after the last cell is read, as akari reads it.
printf '2 1 9 1e1' >"$tmp/in"
run after_last_cell 0 -
expect_out after_last_cell 'Solutions: exactly one
Level: rules (the local rules alone solve it)
Tier: basic (1 step: 1 basic)
Solution (* light, . no light):
    1 2  
  +-----+
1 | * 1 |
  +-----+
'

# Every notation, found from the content; a player's marks are ignored.
printf '2 3\n*.+\n#2.\n' >"$tmp/in"
run grid 0 -
expect_out grid 'Solutions: exactly one
Level: rules (the local rules alone solve it)
Tier: basic (1 step: 1 basic)
Solution (* light, . no light):
    1 2 3  
  +-------+
1 | . * . |
2 | # 2 * |
  +-------+
'
printf '1..\033\n' >"$tmp/in"
run grid_error 1 -
expect_err grid_error "^akari-check: <stdin>:1:4: unexpected byte 0x1B; a cell is one of "
: >"$tmp/in"
run url 0 'https://puzz.link/p?lightup/3/2/i.c'
head -n 1 "$tmp/out" | grep -qx 'Solutions: exactly one' || fail "url: $(cat "$tmp/out" "$tmp/err")"

# A claimed size costs nothing until its cells arrive: 23000 x 23000 and
# one cell fails at once within 100 MB (AddressSanitizer reserves more
# address space than any such limit allows).
printf '23000 23000\n9\n' >"$tmp/claim.txt"
if [ -z "${ASAN_OPTIONS-}" ] && ! grep -qa __asan_init "$prog"; then
  (ulimit -v 100000 && exec "$prog" "$tmp/claim.txt") <"$tmp/in" >"$tmp/out" 2>"$tmp/err"
  status=$?
  [ "$status" -eq 1 ] || fail "claim: status $status"
  expect_err claim "claim.txt:3:1: expected the code of cell 2 of 529000000, found the end of the file$"
fi

run missing 1 "$tmp/no such file"
expect_err missing "^akari-check: cannot read '.*no such file': "
run directory 1 "$tmp"
expect_err directory "^akari-check: cannot read '"

# Control bytes from a file or its name are quoted, and a NUL cuts nothing.
printf '1 1\n\033[2J\000x\n' >"$tmp/$(printf 'e\033sc')"
run escape 1 "$tmp/$(printf 'e\033sc')"
expect_err escape "^akari-check: .*/e<byte 0x1B>sc:2:1: expected the code of cell 1 of 1, found byte 0x1B$"

# The shell every tool shares: help, version, usage errors.
expect_shell '^  --count N ' 'default: 2)' '^  --json ' '^  --steps ' '^  3  ' '^  4  ' '- for standard input'
expect_usage no_input
for args in "--count" "--count 0" "--count x" "--count=1000000001" "--json=yes" "--steps=1"; do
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
Tier: basic (1 step: 1 basic)
Solution (* light, . no light):
    1 2 3  
  +-------+
1 | . * . |
2 | * 4 * |
3 | . * . |
  +-------+

== $bad

== -
Solutions: 2
Level: search (1 search node)
Tier: none (reasoning stops at once)
Undetermined cells: 2 (? differs between solutions; *, . the same in all)
    1 2  
  +-----+
1 | ? ? |
2 | # # |
  +-----+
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
