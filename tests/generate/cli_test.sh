#!/bin/sh
# End-to-end checks of the built akari-generate, its puzzles read back by
# akari-check and akari-import.
# Usage: cli_test.sh AKARI_GENERATE AKARI_CHECK AKARI_IMPORT
set -u
prog=$1 check=$2 import=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# run NAME WANT_STATUS ARGS...
run() {
  name=$1 want=$2
  shift 2
  "$prog" "$@" </dev/null >"$tmp/out" 2>"$tmp/err"
  status=$?
  [ "$status" -eq "$want" ] || { fail "$name: status $status, expected $want"; cat "$tmp/err"; }
}

# Every level, with and without symmetry: akari-check finds one solution
# at exactly that level. (Few small puzzles need search; 6x6 from seed 1
# does.)
for case in rules/none/8 rules/2/8 rules/4/8 lookahead/none/8 lookahead/2/8 lookahead/4/8 search/none/6; do
  level=${case%%/*} symmetry=${case#*/} side=${case##*/}
  symmetry=${symmetry%/*}
  run "$level/$symmetry" 0 --size "${side}x$side" --seed "$([ "$level" = search ] && echo 1 || echo 3)" \
      --symmetry "$symmetry" --level "$level"
  [ -s "$tmp/err" ] && fail "$level/$symmetry: standard error: $(cat "$tmp/err")"
  "$check" --json - <"$tmp/out" >"$tmp/report" || fail "$level/$symmetry: akari-check status $?"
  grep -q "\"level\":\"$level\"" "$tmp/report" || fail "$level/$symmetry: $(cat "$tmp/report")"
done

# The same seed and options give the same puzzle; the default size is 10x10.
run default 0 --seed 42
cp "$tmp/out" "$tmp/first"
head -n 1 "$tmp/first" | grep -qx '10 10' || fail "default: not 10x10: $(head -n 1 "$tmp/first")"
run again 0 --seed=42 --size=10x10
cmp -s "$tmp/out" "$tmp/first" || fail "again: another puzzle from the same seed"
run other_seed 0 --seed 43
cmp -s "$tmp/out" "$tmp/first" && fail "other_seed: the same puzzle from another seed"

# A fixed puzzle: the seed's numbers do not depend on the platform.
run fixed 0 --size 6x4 --seed 7 --walls 0.25
printf '6 4\n9 9 5 9 9 5\n9 9 9 1 9 9\n0 2 9 9 9 9\n9 9 2 9 9 9\n' >"$tmp/want"
cmp -s "$tmp/out" "$tmp/want" || { fail "fixed: a different puzzle:"; cat "$tmp/out"; }

# --url: one line that akari-import reads back as the same puzzle.
run url 0 --size 12x7 --seed 5 --url
url=$(cat "$tmp/out")
"$prog" --size 12x7 --seed 5 >"$tmp/file"
"$import" "$url" >"$tmp/back" || fail "url: akari-import refused '$url'"
[ "$(tr -s ' \n' '  ' <"$tmp/back")" = "$(tr -s ' \n' '  ' <"$tmp/file")" ] || fail "url: '$url' is another puzzle"

for args in "--size 0x5" "--size 10" "--size 10x" "--seed -1" "--seed x" "--symmetry 3" \
            "--walls 0.95" "--walls abc" "--level hard" "--size 6x8 --symmetry 4" "--bogus" "--seed"; do
  # shellcheck disable=SC2086
  run "usage($args)" 2 $args
  head -n 1 "$tmp/err" | grep -q '^akari-generate: ' || fail "usage($args): $(cat "$tmp/err")"
  [ -s "$tmp/out" ] && fail "usage($args): standard output not empty"
done

run no_such_level 1 --size 1x1 --level search
grep -q '^akari-generate: no puzzle at that level' "$tmp/err" || fail "no_such_level: $(cat "$tmp/err")"
[ -s "$tmp/out" ] && fail "no_such_level: standard output not empty"

if [ -w /dev/full ]; then
  "$prog" --seed 1 >/dev/full 2>"$tmp/err"
  status=$?
  [ "$status" -eq 1 ] && grep -q 'cannot write' "$tmp/err" || { fail "full_disk: status $status"; cat "$tmp/err"; }
fi

[ "$failures" -eq 0 ] && echo "all checks passed"
[ "$failures" -eq 0 ]
