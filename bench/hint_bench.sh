#!/usr/bin/env bash
# akari-hint against its time target: a hint on a 30x30 position within
# 20 ms, whole process, since a page asks for one after every click.
#
#   bench/hint_bench.sh [--reps N]
#
# Six 30x30 puzzles (akari-generate --level search, seeds 1-6, kept in
# build/bench-data/hint), each as five positions:
#   empty     the puzzle without a mark
#   half      half its open cells marked as the solution has them
#   wrong     half, plus one light on a cell the solution leaves dark, in no
#             marked light's sight
#   json      wrong, with --json (which works out the mistakes)
#   several   the puzzle with every number removed (many solutions), half
#             marked from the same solution plus three wrong marks, --json:
#             each mark no solution found so far keeps costs a search
# Each run is a whole process; the table gives the median and the slowest
# of wall-clock and processor time over all runs of a kind.
#
# Builds the release preset's akari-hint, akari-check and akari-generate
# first.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
reps=11
if [ "${1:-}" = "--reps" ]; then reps=$2; shift 2; fi
data=$repo/build/bench-data/hint
bin=$repo/build/release/src

cmake --preset release >/dev/null
cmake --build --preset release --target akari-hint akari-check akari-generate >/dev/null
mkdir -p "$data"
for seed in 1 2 3 4 5 6; do
  out=$data/search-30x30-$seed.txt
  [ -s "$out" ] || "$bin/generate/akari-generate" --size 30x30 --seed "$seed" --level search >"$out"
done

python3 - "$bin" "$data" "$reps" <<'PY'
import json, random, resource, statistics, subprocess, sys, time

bin, data, reps = sys.argv[1], sys.argv[2], int(sys.argv[3])
hint = f"{bin}/hint/akari-hint"

def grid(w, h, cells, marks):
    rows = []
    for r in range(h):
        row = ""
        for c in range(w):
            k = r * w + c
            v = cells[k]
            row += str(v) if v <= 4 else "#" if v == 5 else marks.get(k, ".")
        rows.append(row)
    return "\n".join(rows) + "\n"

def sees_light(w, h, cells, marks, k):
    r0, c0 = divmod(k, w)
    for dr, dc in ((0, 1), (1, 0), (0, -1), (-1, 0)):
        r, c = r0 + dr, c0 + dc
        while 0 <= r < h and 0 <= c < w and cells[r * w + c] == 9:
            if marks.get(r * w + c) == "*":
                return True
            r, c = r + dr, c + dc
    return False

positions = []  # (kind, path, arguments, expected statuses)
for seed in range(1, 7):
    path = f"{data}/search-30x30-{seed}.txt"
    numbers = open(path).read().split()
    w, h = int(numbers[0]), int(numbers[1])
    cells = [int(x) for x in numbers[2:2 + w * h]]
    check = subprocess.run([f"{bin}/check/akari-check", "--json", path], capture_output=True, text=True)
    lights = {(r - 1) * w + c - 1 for r, c in json.loads(check.stdout)["lights"]}
    rng = random.Random(seed)
    open_cells = [k for k in range(w * h) if cells[k] == 9]
    half = {k: ("*" if k in lights else "+") for k in open_cells if rng.random() < 0.5}
    # Cells the solution leaves dark, unmarked and in no marked light's sight:
    # a light there breaks no rule between lights.
    dark = [k for k in open_cells
            if k not in lights and k not in half and not sees_light(w, h, cells, half, k)]
    wrong = dict(half)
    wrong[rng.choice(dark)] = "*"
    bare = [5 if v <= 4 else v for v in cells]
    several = dict(half)
    for k in rng.sample(dark, 3):
        several[k] = "*"
    for kind, board, marks, args, want in (
        ("empty", cells, {}, [], {0}),
        ("half", cells, half, [], {0}),
        ("wrong", cells, wrong, [], {3}),
        ("json", cells, wrong, ["--json"], {3}),
        ("several", bare, several, ["--json"], {0, 3}),
    ):
        name = f"{data}/{kind}-{seed}.grid"
        with open(name, "w") as f:
            f.write(grid(w, h, board, marks))
        positions.append((kind, name, args, want))

def run(path, args):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    done = subprocess.run([hint, *args, path], stdout=subprocess.DEVNULL)
    wall = (time.perf_counter() - start) * 1000
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime) * 1000
    return done.returncode, wall, cpu

for kind, path, args, want in positions:  # warm-up, and the statuses checked
    status, _, _ = run(path, args)
    if status not in want:
        sys.exit(f"{path}: status {status}, expected {sorted(want)}")

times = {}
for _ in range(reps):
    for kind, path, args, _ in positions:
        _, wall, cpu = run(path, args)
        times.setdefault(kind, []).append((wall, cpu))

print(f"akari-hint, 30x30, {reps} runs of each of 6 positions per kind (whole process, ms)")
print("| kind | median wall | slowest wall | median processor | slowest processor |")
print("|---|---|---|---|---|")
for kind, runs in times.items():
    walls = [w for w, _ in runs]
    cpus = [c for _, c in runs]
    print(f"| {kind} | {statistics.median(walls):.1f} | {max(walls):.1f} | "
          f"{statistics.median(cpus):.1f} | {max(cpus):.1f} |")
PY
