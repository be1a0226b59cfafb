#!/bin/sh
# End-to-end checks of the built akari-hint: exit status, standard output
# and standard error. Usage: cli_test.sh PATH_TO_AKARI_HINT SOURCE_DIR
set -u
prog=$1
source=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/../support/cli.sh"

# The 3x3 round a 4, a light and a no-light mark on it, from standard input.
printf '.*.\n.4.\n+..\n' >"$tmp/in"
run in_progress 0 -
expect_out in_progress '    1 2 3  
  +-------+
1 | .=* . |
2 |> =4>  |
3 | x>    |
  +-------+
(* light, . lit, x no light and unlit; ! a broken rule, > the next step, = its reason)
Status: in progress
Broken rules: none
Completable: yes
Next: r2c1 light, r2c3 light, r3c2 light: the 4 at r2c2 needs three more lights and has exactly three free neighbours left (number-needs-all)
'

run steps 0 --steps --mistakes -
sed -n '/^Mistakes:/,$p' "$tmp/out" >"$tmp/tail"
expect_file steps "$tmp/tail" 'Mistakes: none (marks that differ from the solution)
Next: r2c1 light, r2c3 light, r3c2 light: the 4 at r2c2 needs three more lights and has exactly three free neighbours left (number-needs-all)
Steps:
1. r2c1 light, r2c3 light, r3c2 light: the 4 at r2c2 needs three more lights and has exactly three free neighbours left (number-needs-all)
End: solved
'

run json 0 --json -
expect_out json '{"status":"in progress","broken":[],"solutions":"one","completable":true,"mistakes":[],"next":{"rule":"number-needs-all","tier":1,"cells":[[2,1,"light"],[2,3,"light"],[3,2,"light"]],"because":[[1,2],[2,2]]}}
'

# A puzzle file: code 6 is a light whose rays are lit, 7 and 8 no-light
# marks on cells that still need lighting (akari reads them otherwise).
printf '3 3\n7 6 8\n6 4 6\n7 6 9\n' >"$tmp/solved.txt"
run solved 0 "$tmp/solved.txt"
grep -qx 'Status: solved' "$tmp/out" || fail "solved: $(cat "$tmp/out")"
grep -qx 'Next: solved' "$tmp/out" || fail "solved: no 'Next: solved'"
printf '2 1\n8 9\n' >"$tmp/dark.txt"
run dark_mark 0 --json "$tmp/dark.txt"
grep -q '"next":{"rule":"only-one-source","tier":1,"cells":\[\[1,2,"light"\]\]' "$tmp/out" ||
  fail "dark_mark: $(cat "$tmp/out")"

# Broken rules, each with its cells, and the grid marks them.
printf '**.\n*2*\n...\n' >"$tmp/in"
run broken 3 -
expect_out broken '    1 2 3  
  +-------+
1 |!*!* . |
2 |!*!2!* |
3 | .   . |
  +-------+
(* light, . lit, x no light and unlit; ! a broken rule, > the next step, = its reason)
Status: broken
Broken rules: 3
  lights-see-each-other r1c1 r1c2: the lights at r1c1 and r1c2 see each other
  lights-see-each-other r1c1 r2c1: the lights at r1c1 and r2c1 see each other
  number-overfull r2c2 r1c2 r2c1 r2c3: the 2 at r2c2 has too many lights
Completable: no; the puzzle is not unique: it has several solutions (--mistakes lists the marks no solution shares)
Next: none; take back a mark of a broken rule first
'
run broken_json 3 --json -
expect_out broken_json '{"status":"broken","broken":[{"rule":"lights-see-each-other","cells":[[1,1],[1,2]]},{"rule":"lights-see-each-other","cells":[[1,1],[2,1]]},{"rule":"number-overfull","cells":[[2,2],[1,2],[2,1],[2,3]]}],"solutions":"several","completable":false,"mistakes":[],"next":null}
'

# A published puzzle (tests/check/data/janko-001-10x10.txt) with one wrong
# light that breaks no rule yet.
printf '1*.......1\n...#......\n.#...2..#.\n.......1..\n...4......\n......2...\n..2.......\n.#..2...#.\n......0...\n1........1\n' >"$tmp/in"
run off_track 3 -
grep -qx 'Completable: no (--mistakes lists the marks that differ from the solution)' "$tmp/out" ||
  fail "off_track: $(cat "$tmp/out")"
grep -q '^Mistakes' "$tmp/out" && fail "off_track: mistakes without --mistakes"
run off_track_mistakes 3 --mistakes -
grep -qx 'Mistakes: r1c2 (marks that differ from the solution)' "$tmp/out" ||
  fail "off_track_mistakes: $(cat "$tmp/out")"
grep -qx 'Next: none; take back the marks that no solution shares first' "$tmp/out" ||
  fail "off_track_mistakes: no next line"
run off_track_json 3 --json -
expect_out off_track_json '{"status":"off track","broken":[],"solutions":"one","completable":false,"mistakes":[[1,2]],"next":null}
'

printf '1..1\n' >"$tmp/in"
run unsolvable 4 --json -
expect_out unsolvable '{"status":"unsolvable","broken":[],"solutions":"none","completable":false,"mistakes":[],"next":null}
'

# Several solutions: reasoning stops, and says why.
printf '..\n##\n' >"$tmp/in"
run several 0 -
grep -qx 'Next: none; several solutions: reasoning stops, as r1c1 has a light in one solution and none in another' \
  "$tmp/out" || fail "several: $(cat "$tmp/out")"

# Every notation: a pzprv3 file's lights and dots, a URL without marks.
: >"$tmp/in"
printf 'pzprv3\nlightup\n3\n3\n. # . \n. 4 . \n+ . . \n/\n' >"$tmp/p.pzprv3"
run pzprv3 0 --json "$tmp/p.pzprv3"
expect_out pzprv3 '{"status":"in progress","broken":[],"solutions":"one","completable":true,"mistakes":[],"next":{"rule":"number-needs-all","tier":1,"cells":[[2,1,"light"],[2,3,"light"],[3,2,"light"]],"because":[[1,2],[2,2]]}}
'
# The editor's sample: a 4 on the edge.
run pzprv3_sample 4 --json "$source/tests/import/data/sample.pzprv3"
grep -q '^{"status":"unsolvable","broken":\[{"rule":"number-starved","cells":\[\[3,5\]\]}\]' "$tmp/out" ||
  fail "pzprv3_sample: $(cat "$tmp/out")"
run url 0 'https://puzz.link/p?lightup/10/10/h6.h.h.j7.l.j6eb.h.h.g.h116..k6.he.i.jah.m.i.h.gc'
grep -qx 'Status: in progress' "$tmp/out" || fail "url: $(cat "$tmp/out")"

# Bad input as every tool reports it.
printf '3 3\n9 9\n' >"$tmp/in"
run short_stdin 1 --from puzzle -
expect_err short_stdin '^akari-hint: <stdin>:3:1: expected the code of cell 3 of 9, found the end of the file$'
run missing_file 1 "$tmp/no such file"
expect_err missing_file "^akari-hint: cannot read '.*no such file': "
run bad_url 1 'https://puzz.link/p?lightup/2/2/g'
expect_err bad_url '^akari-hint: URL character '

expect_shell '^  POSITION is a pzprv3 file' '^  3  ' '^  4  ' '^  --mistakes  ' '^  --steps  '
expect_usage no_argument
expect_usage two_inputs "$tmp/solved.txt" "$tmp/solved.txt"
printf '.\n' >"$tmp/in"
expect_failed_write full_disk -

[ "$failures" -eq 0 ] || exit 1
echo "akari-hint: all checks passed"
