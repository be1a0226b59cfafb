#!/bin/sh
# akari-generate against its time targets: default options at 100x100 and
# 200x200 (seeds 1-3, or $LARGE_SEEDS), and --level search at 10x10 over seeds 1-20 (median
# and slowest; its attempts run on every processor unless $THREADS gives
# --threads). Each puzzle is checked unique by akari-check. Prints one
# markdown row per measurement: wall and user seconds, peak RSS.
#
#   bench/generate_bench.sh [AKARI_GENERATE [AKARI_CHECK]]
set -u
gen=${1:-build/release/src/generate/akari-generate}
check=${2:-build/release/src/check/akari-check}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0

# One run: "wall user rss" on standard output; the puzzle in $tmp/p.txt.
timed() {
  /usr/bin/time -f '%e %U %M' -o "$tmp/time" "$gen" "$@" >"$tmp/p.txt" || return 1
  "$check" "$tmp/p.txt" >/dev/null || { echo "FAULT: not unique: $*" >&2; status=1; }
  cat "$tmp/time"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "| what | runs | median wall s | slowest wall s | median user s | peak RSS MB |"
echo "|---|---|---|---|---|---|"
row() {  # name, file of "wall user rss" lines
  n=$(wc -l <"$2")
  wall=$(cut -d' ' -f1 "$2" | median)
  worst=$(cut -d' ' -f1 "$2" | sort -n | tail -1)
  user=$(cut -d' ' -f2 "$2" | median)
  rss=$(cut -d' ' -f3 "$2" | sort -n | tail -1)
  echo "| $1 | $n | $wall | $worst | $user | $((rss / 1024)) |"
}
for size in 100x100 200x200; do
  : >"$tmp/runs"
  for seed in ${LARGE_SEEDS:-1 2 3}; do timed --size "$size" --seed "$seed" >>"$tmp/runs"; done
  row "\`--size $size\`" "$tmp/runs"
done
: >"$tmp/runs"
for seed in $(seq 1 20); do
  timed --size 10x10 --level search --seed "$seed" ${THREADS:+--threads "$THREADS"} >>"$tmp/runs"
done
row "\`--size 10x10 --level search\`, seeds 1-20" "$tmp/runs"
exit $status
