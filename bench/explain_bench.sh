#!/usr/bin/env bash
# The step explainer against its time targets; explain_bench (explain_bench.cpp)
# does the timing and checks every walkthrough it times.
#
#   bench/explain_bench.sh [--reps N] [--janko DIR]
#
#   1. The whole walkthrough of every published puzzle, from DIR (else
#      $AKARI_JANKO, else ../shared/puzzles/janko beside the repository): the
#      median and the slowest, and the five slowest.
#   2. akari-check on each published puzzle as a whole process, without and
#      with --steps (wall clock and processor time, the median of N runs
#      each): the medians over the puzzles and the three slowest.
#   3. A hint on every position that the walkthroughs of six generated 30x30
#      puzzles (akari-generate --level search, seeds 1-6) reach just before a
#      step of tier 3 or more: trial, nested trial or guess.
#   4. The same on the published puzzles, once each: explain_bench checks that
#      every hint before a trial step is that step.
#
# Builds the release preset's akari-check, akari-generate and explain_bench
# first. The generated puzzles are kept in build/bench-data/explain (making
# them takes a few seconds of processor time each).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
reps=3
janko=${AKARI_JANKO:-$repo/../shared/puzzles/janko}
while [ $# -gt 0 ]; do
  case $1 in
    --reps) reps=$2; shift 2 ;;
    --janko) janko=$2; shift 2 ;;
    *) echo "usage: bench/explain_bench.sh [--reps N] [--janko DIR]" >&2; exit 2 ;;
  esac
done
data=$repo/build/bench-data/explain
bin=$repo/build/release

cmake --preset release >/dev/null
cmake --build --preset release --target akari-check akari-generate explain_bench >/dev/null
mkdir -p "$data"

echo "## Whole walkthroughs of the published puzzles"
if [ -d "$janko" ]; then
  "$bin/bench/explain_bench" --reps "$reps" --each "$janko"/*.txt >"$data/walkthroughs.log" ||
    echo "explain_bench found faults (above)" >&2
  tail -n 2 "$data/walkthroughs.log"
  echo "slowest (processor time):"
  grep ' ms (cpu ' "$data/walkthroughs.log" | grep -v '^[0-9]* cases' | sed 's/^\(.*\) \([0-9]*x[0-9]*\) .*(cpu \([0-9.]*\) ms).*tier \([0-9]\).*/\3 ms  \1 \2 tier \4/' |
    sort -rn | sed -n 1,5p

  echo
  echo "## akari-check on the published puzzles, whole process (median of $reps runs each)"
  python3 - "$reps" "$bin/src/check/akari-check" "$janko"/*.txt <<'PY'
import os, re, resource, statistics, subprocess, sys, time
reps, check, files = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
def one(args):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run([check, *args], stdout=subprocess.DEVNULL, check=False)
    wall = (time.perf_counter() - start) * 1000
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime) * 1000
    return cpu, wall
for options in ([], ["--steps"], ["--steps", "--json"]):
    rows = []
    for f in files:
        runs = [one([*options, f]) for _ in range(reps)]
        rows.append((statistics.median(r[0] for r in runs), statistics.median(r[1] for r in runs),
                     os.path.basename(f)))
    slowest = sorted(rows, key=lambda r: r[1], reverse=True)[:3]
    print(f"akari-check {' '.join(options) or '(report only)'}: {len(rows)} files, median wall "
          f"{statistics.median(r[1] for r in rows):.1f} ms, processor "
          f"{statistics.median(r[0] for r in rows):.1f} ms; slowest by wall clock: " +
          ", ".join(f"{n} {w:.0f} ms (cpu {c:.0f} ms)" for c, w, n in slowest))
    # The largest board too, whether or not it is among the slowest.
    def cells(name):
        m = re.search(r"(\d+)x(\d+)", name)
        return int(m.group(1)) * int(m.group(2)) if m else 0
    c, w, n = max(rows, key=lambda r: cells(r[2]))
    print(f"  largest board: {n} {w:.0f} ms (cpu {c:.0f} ms)")
PY
else
  echo "no published puzzles at $janko" >&2
fi

echo
echo "## Hints on 30x30 positions before hard steps"
for seed in 1 2 3 4 5 6; do
  out=$data/search-30x30-$seed.txt
  [ -s "$out" ] || "$bin/src/generate/akari-generate" --size 30x30 --seed "$seed" --level search >"$out"
done
"$bin/bench/explain_bench" --before-hard --reps "$reps" "$data"/search-30x30-*.txt

if [ -d "$janko" ]; then
  echo
  echo "## Hints on the published puzzles before hard steps"
  "$bin/bench/explain_bench" --before-hard --reps 1 "$janko"/*.txt
fi
