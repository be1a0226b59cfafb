#!/bin/sh
# End-to-end checks of the built akari-generate, its puzzles read back by
# akari-check and akari-import.
# Usage: cli_test.sh AKARI_GENERATE AKARI_CHECK AKARI_IMPORT
set -u
prog=$1 check=$2 import=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/../support/cli.sh"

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

# --threads: the attempts of the search level run at once, and the puzzle is
# the one they make one after another (this seed takes 160).
run threads_one 0 --size 6x6 --level search --seed 1 --threads 1
cp "$tmp/out" "$tmp/one"
run threads_three 0 --size 6x6 --level search --seed 1 --threads=3
cmp -s "$tmp/out" "$tmp/one" || fail "threads: another puzzle on three threads"

# --url: one line that akari-import reads back as the same puzzle.
run url 0 --size 12x7 --seed 5 --url
url=$(cat "$tmp/out")
"$prog" --size 12x7 --seed 5 >"$tmp/file"
"$import" "$url" >"$tmp/back" || fail "url: akari-import refused '$url'"
[ "$(tr -s ' \n' '  ' <"$tmp/back")" = "$(tr -s ' \n' '  ' <"$tmp/file")" ] || fail "url: '$url' is another puzzle"

# The shell every tool shares: help, version, usage errors; and the checks
# on each option's value.
expect_shell '^  --size WxH .*(default: 10x10)' '^  --seed N ' '(default: none)' \
             '^  --level any|rules|lookahead|search$' '^  --tier any|basic|pattern' '(default: 0.2)' '^  --number N ' '^  --url ' '^  --threads N '
for args in "--size 0x5" "--size 10" "--size 10x" "--seed -1" "--seed x" "--symmetry 3" \
            "--walls 0.95" "--walls abc" "--level hard" "--tier 6" "--tier hard" "--size 6x8 --symmetry 4" "--bogus" "--seed" \
            "--number 0" "--number=1000001" "--url=1" "--threads 0" "--threads 257" "stray"; do
  # shellcheck disable=SC2086
  expect_usage "usage($args)" $args
done

run no_such_level 1 --size 1x1 --level search
expect_err no_such_level '^akari-generate: no puzzle at that level'
run no_such_tier 1 --size 1x1 --tier trial
expect_err no_such_tier '^akari-generate: no puzzle at that level and tier'

# --tier by name or number: the same puzzle.
run tier_name 0 --size 7x7 --seed 2 --tier pattern
cp "$tmp/out" "$tmp/named"
run tier_number 0 --size 7x7 --seed 2 --tier 2
cmp -s "$tmp/out" "$tmp/named" || fail "tier_number: another puzzle than --tier pattern"

# --number N: the puzzles of seeds S, S+1, ..., a blank line between two;
# split there, each is the puzzle of its seed alone.
run number 0 --number 3 --seed 18446744073709551614 --size 5x4
awk -v dir="$tmp" 'BEGIN { k = 0 } /^$/ { k++; next } { print > (dir "/part" k) }' "$tmp/out"
[ "$(grep -c '^$' "$tmp/out")" -eq 2 ] || fail "number: not two blank lines"
k=0
for seed in 18446744073709551614 18446744073709551615 0; do
  "$prog" --seed "$seed" --size 5x4 >"$tmp/alone"
  cmp -s "$tmp/alone" "$tmp/part$k" || fail "number: puzzle $k is not that of seed $seed"
  k=$((k + 1))
done
run number_url 0 --number=2 --seed 9 --url
[ "$(sed -n 2p "$tmp/out")" = "$("$prog" --seed 10 --url)" ] && [ "$(wc -l <"$tmp/out")" -eq 2 ] ||
  fail "number_url: $(cat "$tmp/out")"
# Each seed that makes no puzzle is reported, and the run goes on.
run number_none_found 1 --number 4 --size 2x2 --level lookahead --seed 1
expect_file number_none_found "$tmp/out" ""
[ "$(wc -l <"$tmp/err")" -eq 4 ] && grep -q '^akari-generate: seed 4: no puzzle at that level' "$tmp/err" ||
  fail "number_none_found: $(cat "$tmp/err")"

expect_failed_write full_disk --seed 1
expect_failed_write full_disk_number --seed 1 --number 2

# Memory running out, wherever it does, is one line and status 1.
expect_out_of_memory out_of_memory 0 --size 1000x1000 --seed 1

finish
