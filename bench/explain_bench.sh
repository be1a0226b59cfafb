#!/usr/bin/env bash
# The step explainer against its time targets; explain_bench (explain_bench.cpp)
# does the timing and checks every walkthrough it times.
#
#   bench/explain_bench.sh [--reps N]
#
#   1. The whole walkthrough of every published puzzle, from
#      ../shared/puzzles/janko beside the repository or $AKARI_JANKO: the
#      median and the slowest, and the five slowest.
#   2. akari-check's own run on each published puzzle, as a whole process
#      (wall clock and processor time): the process that will print the
#      walkthrough costs about this plus 1.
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
if [ "${1:-}" = "--reps" ]; then reps=$2; shift 2; fi
janko=${AKARI_JANKO:-$repo/../shared/puzzles/janko}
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
  echo "## akari-check on the published puzzles, whole process (one run each)"
  python3 - "$bin/src/check/akari-check" "$janko"/*.txt <<'PY'
import resource, statistics, subprocess, sys, time
rows = []
for f in sys.argv[2:]:
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run([sys.argv[1], f], stdout=subprocess.DEVNULL, check=False)
    wall = (time.perf_counter() - start) * 1000
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime) * 1000
    rows.append((cpu, wall, f))
top = max(rows)
print(f"{len(rows)} files: median wall {statistics.median(r[1] for r in rows):.1f} ms, "
      f"processor {statistics.median(r[0] for r in rows):.1f} ms; slowest by processor time "
      f"{top[0]:.1f} ms (wall {top[1]:.1f} ms, {top[2]})")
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
