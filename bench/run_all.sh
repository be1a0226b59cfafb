#!/usr/bin/env bash
# The full benchmark: bundled examples, a generated corpus and the published
# puzzles, akari beside clingo. Run from anywhere; extra arguments go to
# run_bench.py (for example --reps 5 or --timeout 30, or --counters with the
# benchmark build, build/bench/src/app/akari).
#
#   bench/run_all.sh [--akari PATH] [run_bench.py options...]
#
# Data go to build/bench-data, away from the CMake build folders.
# The generated corpus is rebuilt under build/bench-data/gen with a fixed seed:
# 20 puzzles each of 10x10, 25x25, 50x50, 100x100 and 200x200. The published
# puzzles are read from ../shared/puzzles/janko beside the repository, or from
# $AKARI_JANKO when set.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
akari=$repo/build/release/src/app/akari
if [ "${1:-}" = "--akari" ]; then akari=$2; shift 2; fi
janko=${AKARI_JANKO:-$repo/../shared/puzzles/janko}
data=$repo/build/bench-data
gen=$data/gen

rm -rf "$gen"
for side in 10 25 50 100 200; do
  python3 "$repo/tools/gen_puzzles.py" --width "$side" --count 20 --seed 1 --out "$gen"
done

dirs=("$repo/examples" "$gen")
if [ -d "$janko" ]; then dirs+=("$janko"); else echo "no published puzzles at $janko" >&2; fi
exec python3 "$repo/bench/run_bench.py" --akari "$akari" --csv "$data/results.csv" \
  "$@" "${dirs[@]}"
