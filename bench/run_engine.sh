#!/usr/bin/env bash
# The search on large puzzles with few numbered walls, akari beside clingo and
# cadical. Run from anywhere; extra arguments go to run_bench.py (for example
# --reps 3, or --counters with the benchmark build, build/bench/src/app/akari).
#
#   bench/run_engine.sh [--akari PATH] [run_bench.py options...]
#
# Writes, under build/bench-data/engine:
#   few-clue/  3 puzzles each of 50x50, 100x100, 200x200 and 500x500, seed 1,
#              20 % walls, 15 % of the walls numbered;
#   1000/      one 1000x1000, seed 5, likewise;
#   pairs/     the nesting puzzle of 12000 independent two-cell runs.
# Each folder is a run_bench.py run of its own, with its CSV beside it.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
akari=$repo/build/release/src/app/akari
if [ "${1:-}" = "--akari" ]; then akari=$2; shift 2; fi
data=$repo/build/bench-data/engine

rm -rf "$data"
for side in 50 100 200 500; do
  python3 "$repo/tools/gen_puzzles.py" --width "$side" --count 3 --seed 1 \
    --clue-ratio 0.15 --out "$data/few-clue"
done
python3 "$repo/tools/gen_puzzles.py" --width 1000 --seed 5 --clue-ratio 0.15 --out "$data/1000"
python3 "$repo/tools/gen_pairs.py" --pairs 12000 --out "$data/pairs"

status=0
for set in few-clue 1000 pairs; do
  python3 "$repo/bench/run_bench.py" --akari "$akari" --csv "$data/$set.csv" \
    "$@" "$data/$set" || status=1
done
exit $status
