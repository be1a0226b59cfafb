#!/usr/bin/env python3
"""Time akari-check and akari-generate against their targets.

  - akari-check on every published puzzle (whole process, median of --reps
    runs each): the median over the puzzles and the slowest; every answer
    must be "exactly one" with the published lights (.bulbs beside it);
  - akari-check on a 40x40 puzzle with several solutions, the undetermined
    cells included (tools/gen_puzzles.py, seed 1, few numbers);
  - akari-generate 10x10 and 30x30 with the default options, and 50x50 with
    --level lookahead, over --seeds seeds; every puzzle checked unique by
    akari-check;
  - akari-generate --level search at 10x10, 20x20 and 30x30 over --seeds
    seeds: how many seeds give a puzzle (the others end with "no puzzle at
    that level"), and the time either way. Every puzzle made must check as
    unique at level search.

  bench/setter_tools.py [--bin build/release/src] [--janko DIR] [--reps N] [--seeds N]

Use the release build: it is the one that ships.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def timed(argv, stdin=None):
    start = time.perf_counter()
    p = subprocess.run(argv, input=stdin, capture_output=True)
    return time.perf_counter() - start, p


def read_bulbs(path):
    with open(path) as f:
        return sorted([int(x) for x in pair.split(",")] for pair in f.read().split())


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--bin", default=os.path.join(REPO, "build", "release", "src"))
    ap.add_argument("--janko", default=os.environ.get("AKARI_JANKO", os.path.join(REPO, "..", "shared", "puzzles", "janko")))
    ap.add_argument("--reps", type=int, default=3)
    ap.add_argument("--seeds", type=int, default=5)
    args = ap.parse_args()
    check = os.path.join(args.bin, "check", "akari-check")
    generate = os.path.join(args.bin, "generate", "akari-generate")
    faults = []
    rows = []

    names = sorted(n for n in os.listdir(args.janko) if n.endswith(".txt")) if os.path.isdir(args.janko) else []
    if names:
        medians, levels = [], {}
        for name in names:
            path = os.path.join(args.janko, name)
            times = []
            for _ in range(args.reps):
                t, p = timed([check, "--json", path])
                times.append(t)
            report = json.loads(p.stdout) if p.returncode == 0 else {}
            bulbs = os.path.join(args.janko, name[:-4] + ".bulbs")
            if p.returncode != 0 or (os.path.exists(bulbs) and sorted(report["lights"]) != read_bulbs(bulbs)):
                faults.append(f"{name}: status {p.returncode} {p.stderr.decode().strip()}")
            levels[report.get("level")] = levels.get(report.get("level"), 0) + 1
            medians.append((statistics.median(times), name))
        worst = max(medians)
        rows.append((f"akari-check, {len(names)} published puzzles",
                     f"median {statistics.median(t for t, _ in medians) * 1000:.1f} ms, "
                     f"slowest {worst[0] * 1000:.1f} ms ({worst[1]}); levels {levels}",
                     "median <= 20 ms, none > 1 s"))
    else:
        print(f"no published puzzles at {args.janko}", file=sys.stderr)

    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([sys.executable, os.path.join(REPO, "tools", "gen_puzzles.py"), "--width", "40",
                        "--seed", "1", "--clue-ratio", "0.2", "--out", tmp], check=True)
        path = os.path.join(tmp, os.listdir(tmp)[0])
        times = []
        for _ in range(args.reps):
            t, p = timed([check, "--json", path])
            times.append(t)
        report = json.loads(p.stdout) if p.stdout else {}
        if p.returncode != 3:
            faults.append(f"40x40: status {p.returncode}, expected 3 (several)")
        rows.append(("akari-check, 40x40 with several solutions",
                     f"median {statistics.median(times) * 1000:.0f} ms, "
                     f"{len(report.get('undetermined', []))} undetermined cells", "<= 2 s"))

    for size, extra, target in (("10x10", [], "<= 0.2 s"), ("30x30", [], "<= 3 s"),
                                ("50x50", ["--level", "lookahead"], "<= 20 s")):
        times = []
        for seed in range(1, args.seeds + 1):
            t, p = timed([generate, "--size", size, "--seed", str(seed)] + extra)
            times.append(t)
            c = subprocess.run([check, "-"], input=p.stdout, capture_output=True)
            if p.returncode != 0 or c.returncode != 0:
                faults.append(f"generate {size} seed {seed}: status {p.returncode}, check {c.returncode}")
        rows.append((f"akari-generate --size {size} {' '.join(extra)}".strip(),
                     f"median {statistics.median(times):.3f} s, slowest {max(times):.3f} s "
                     f"({args.seeds} seeds)", target))

    for size in ("10x10", "20x20", "30x30"):
        times, made = [], 0
        for seed in range(1, args.seeds + 1):
            t, p = timed([generate, "--size", size, "--seed", str(seed), "--level", "search"])
            times.append(t)
            if p.returncode != 0:
                continue
            made += 1
            c = subprocess.run([check, "--json", "-"], input=p.stdout, capture_output=True)
            if c.returncode != 0 or json.loads(c.stdout).get("level") != "search":
                faults.append(f"generate {size} --level search seed {seed}: check {c.returncode} {c.stdout[:80]!r}")
        rows.append((f"akari-generate --size {size} --level search",
                     f"{made} of {args.seeds} seeds made a puzzle; median {statistics.median(times):.3f} s, "
                     f"slowest {max(times):.3f} s", "(no target yet)"))

    print("| What | Measured | Target |\n|---|---|---|")
    for r in rows:
        print(f"| {r[0]} | {r[1]} | {r[2]} |")
    for f in faults:
        print("FAULT", f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
