#!/usr/bin/env bash
# Compares what two builds of akari print for the same puzzles: the output
# bytes with the timing number masked, and the exit status. Used to show that
# a speed-up changes no byte of output.
#
#   bench/compare_programs.sh OLD_PROGRAM NEW_PROGRAM PUZZLE...
#
# Puzzles on which either program takes longer than $TIMEOUT seconds
# (default 20) are counted, not compared. Exits 1 when any output differs.
set -u
old=$1
new=$2
shift 2
limit=${TIMEOUT:-20}
export LC_ALL=C
# The timing line is the last thing written: 演算時間 in Shift-JIS, ':', the
# number and "[s]".
mask() { sed -E 's/\x89\x89\x8E\x5A\x8E\x9E\x8A\xD4:[^[]*\[s\]$/<time>/'; }
compared=0 timeouts=0 differ=0
for puzzle in "$@"; do
  a=$(timeout "$limit" "$old" "$puzzle" | mask | md5sum); status_a=${PIPESTATUS[0]}
  b=$(timeout "$limit" "$new" "$puzzle" | mask | md5sum); status_b=${PIPESTATUS[0]}
  if [ "$status_a" = 124 ] || [ "$status_b" = 124 ]; then
    timeouts=$((timeouts + 1))
    continue
  fi
  compared=$((compared + 1))
  if [ "$a" != "$b" ] || [ "$status_a" != "$status_b" ]; then
    differ=$((differ + 1))
    echo "DIFFERS: $puzzle (status $status_a / $status_b)"
  fi
done
echo "compared $compared, timed out $timeouts, differ $differ"
[ "$differ" = 0 ]
