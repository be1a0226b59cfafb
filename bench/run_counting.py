#!/usr/bin/env python3
"""akari-check's counting and undetermined cells, beside clingo.

Boards: tools/gen_shapes.py's `few` shape (20 % walls, 15 % of them
numbered from a planted placement of lights), which have very many
solutions; --puzzles of each size, seed --seed.

Counting, on each board of --count-sizes (default 50 and 100) and each N of
--counts (default 10^4 and 10^5):
    akari-check --json --count N FILE
    clingo bench/akari.lp FACTS -q -n N+1
akari-check looks for one solution more than N, to tell N from more than N;
clingo is asked for as many, so both answer the same question. Both must
give the same answer: the exact count when there are at most N solutions,
else "more than N". akari-check's time includes the undetermined cells,
which it always reports.

Undetermined cells, on each board of --cell-sizes (default 200 and 500):
    akari-check --json FILE
    clingo bench/akari.lp FACTS --enum-mode=brave --quiet=1 0
    clingo bench/akari.lp FACTS --enum-mode=cautious --quiet=1 0
The brave consequences are the cells that hold a light in some solution,
the cautious ones those that hold a light in every solution, so brave minus
cautious must be exactly akari-check's "undetermined" list.

Each program runs as run_bench.py runs one: --warmup untimed runs (the first
under GNU time for the peak RSS), then up to --reps timed runs, each with
--timeout; the median wall time counts. Exit status 1 on any disagreement or
unreadable answer; timeouts are no fault.

  bench/run_counting.py [--reps 1] [--timeout 60] ...
"""

import argparse
import json
import math
import os
import shutil
import sys
import tempfile
import time
from types import SimpleNamespace

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(REPO, "tools"))
import gen_shapes  # noqa: E402
import puzzles as pz  # noqa: E402
import run_bench as rb  # noqa: E402


def check_reader(run):
    """akari-check --json: (solutions, exact, undetermined cells, search nodes)."""
    if run.status not in (0, 3, 4):
        raise pz.OutputError(f"akari-check exit status {run.status}: {run.stderr[:200]!r}")
    if run.stderr:
        raise pz.OutputError(f"akari-check wrote to standard error: {run.stderr[:80]!r}")
    try:
        report = json.loads(run.stdout)
        answer = (report["solutions"], report["exact"],
                  frozenset((r, c) for r, c in report["undetermined"]), report["search_nodes"])
    except (ValueError, KeyError, TypeError) as e:
        raise pz.OutputError(f"akari-check's JSON: {e}") from None
    expected = 0 if answer[0] == 1 and answer[1] else 4 if answer[0] == 0 else 3
    if run.status != expected:
        raise pz.OutputError(f"exit status {run.status} for {answer[0]} solutions")
    return None, None, None, answer


def clingo_count_reader(run):
    """clingo -q -n M: (models, exhausted)."""
    if run.status not in (10, 20, 30):
        raise pz.OutputError(f"clingo exit status {run.status}: {run.stderr[:200]!r}")
    models = pz.parse_clingo_models(run.stdout.decode("utf-8", "replace"))
    if models is None:
        raise pz.OutputError("clingo printed no model count")
    return None, None, None, models


def clingo_consequences_reader(run):
    """clingo --enum-mode=brave|cautious --quiet=1 0: the lights of its consequences."""
    if run.status not in (20, 30):
        raise pz.OutputError(f"clingo exit status {run.status} (not exhausted): "
                             f"{run.stderr[:200]!r}")
    if run.status == 20:
        return None, None, None, frozenset()  # no solution: no cell in any
    lights = pz.parse_clingo_last(run.stdout.decode("utf-8", "replace"))
    if lights is None:
        raise pz.OutputError("clingo printed no consequences")
    return None, None, None, frozenset(lights)


def count_faults(n, akari, clingo):
    """Disagreements of akari-check --count n, (solutions, exact), with clingo -n n+1,
    (models, exhausted)."""
    solutions, exact = akari
    models, exhausted = clingo
    if exhausted and models <= n:
        want = (models, True)  # clingo saw every solution
    elif models >= n + 1:
        want = (n, False)  # there are more than n
    else:
        return [f"clingo stopped after {models} models without searching everything"]
    if (solutions, exact) != want:
        return [f"akari-check counts {solutions}{'' if exact else '+'}, "
                f"clingo {models}{'' if exhausted else '+'}"]
    return []


def cells_faults(undetermined, brave, cautious):
    """Disagreements of akari-check's undetermined cells with brave minus cautious."""
    if not cautious <= brave:
        return ["clingo's cautious consequences are not within its brave ones"]
    want = brave - cautious
    if undetermined == want:
        return []
    extra = sorted(undetermined - want)[:5]
    missing = sorted(want - undetermined)[:5]
    return [f"undetermined cells differ from brave minus cautious: "
            f"{len(undetermined)} against {len(want)}, extra {extra}, missing {missing}"]


def done(m):
    return m.output is not None and not m.faults and not m.timed_out


def fmt_wall(m):
    return rb.fmt_s(m.wall)


def fmt_ratio(a, b, timeout):
    if a == math.inf and b == math.inf:
        return "–"
    if a == math.inf:
        return f"> {timeout / b:.2f}"
    if b == math.inf:
        return f"< {a / timeout:.2f}"
    return f"{a / b:.2f}"


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0],
                                 formatter_class=argparse.RawDescriptionHelpFormatter,
                                 epilog=__doc__.split("\n", 1)[1])
    ap.add_argument("--check", default=os.path.join(REPO, "build", "release", "src", "check",
                                                    "akari-check"),
                    help="akari-check (default: the release build)")
    ap.add_argument("--clingo", default=shutil.which("clingo"))
    ap.add_argument("--counts", default="10000,100000", help="N of --count (comma-separated)")
    ap.add_argument("--count-sizes", default="50,100", help="sides of the counting boards")
    ap.add_argument("--cell-sizes", default="200,500", help="sides of the undetermined-cell boards")
    ap.add_argument("--puzzles", type=int, default=1, help="boards per size (default 1)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--reps", type=int, default=3)
    ap.add_argument("--warmup", type=int, default=1)
    ap.add_argument("--timeout", type=float, default=60.0)
    ap.add_argument("--budget", type=float, default=10.0)
    ap.add_argument("--data", default=os.path.join(REPO, "build", "bench-data", "counting"))
    args = ap.parse_args(argv)
    ints = lambda text: [int(x) for x in text.split(",") if x]  # noqa: E731
    counts, count_sizes = ints(args.counts), ints(args.count_sizes)
    cell_sizes = ints(args.cell_sizes)
    if not os.access(args.check, os.X_OK):
        ap.error(f"cannot run {args.check} (cmake --workflow --preset release)")
    if not args.clingo:
        ap.error("clingo is needed (Debian: apt-get install gringo)")
    if args.reps < 1 or args.warmup < 0 or args.puzzles < 1:
        ap.error("--reps and --puzzles must be at least 1, --warmup at least 0")
    shutil.rmtree(args.data, ignore_errors=True)
    boards = {}
    for side in sorted(set(count_sizes + cell_sizes)):
        gen_shapes.main(["few", "--width", str(side), "--seed", str(args.seed), "--count",
                         str(args.puzzles), "--out", args.data])
        boards[side] = [
            os.path.join(args.data, gen_shapes.file_name("few", args.seed, side, side, i))
            for i in range(1, args.puzzles + 1)]

    started = time.perf_counter()
    count_rows, cell_rows, faults = [], [], []
    with tempfile.TemporaryDirectory(prefix="akari-counting-") as scratch:
        facts = os.path.join(scratch, "facts.lp")
        for side in sorted(set(count_sizes + cell_sizes)):
            for path in boards[side]:
                name = os.path.basename(path)
                with open(facts, "w", encoding="ascii") as f:
                    f.write(pz.asp_facts(pz.read_puzzle(path)))
                for n in counts if side in count_sizes else ():
                    a = rb.measure([args.check, "--json", "--count", str(n), path], args, scratch,
                                   check_reader)
                    c = rb.measure([args.clingo, rb.ENCODING_LP, facts, "-q", "-n", str(n + 1)],
                                   args, scratch, clingo_count_reader)
                    found = ([("akari-check", f) for f in a.faults]
                             + [("clingo", f) for f in c.faults])
                    if done(a) and done(c):
                        found += [("both", f) for f in count_faults(n, a.output[:2], c.output)]
                    faults += [(name, f"--count {n}", who, f) for who, f in found]
                    count_rows.append((name, side, n, a, c))
                    print(f"[count {side} {n}] ({time.perf_counter() - started:.0f} s)",
                          file=sys.stderr, flush=True)
                if side in cell_sizes:
                    a = rb.measure([args.check, "--json", path], args, scratch, check_reader)
                    brave, cautious = (
                        rb.measure([args.clingo, rb.ENCODING_LP, facts, f"--enum-mode={mode}",
                                    "--quiet=1", "0"], args, scratch, clingo_consequences_reader)
                        for mode in ("brave", "cautious"))
                    found = [(who, f) for who, m in (("akari-check", a), ("clingo brave", brave),
                                                     ("clingo cautious", cautious))
                             for f in m.faults]
                    if done(a) and done(brave) and done(cautious):
                        found += [("both", f) for f in
                                  cells_faults(a.output[2], brave.output, cautious.output)]
                    faults += [(name, "undetermined", who, f) for who, f in found]
                    cell_rows.append((name, side, a, brave, cautious))
                    print(f"[cells {side}] ({time.perf_counter() - started:.0f} s)",
                          file=sys.stderr, flush=True)
    elapsed = time.perf_counter() - started

    print("## Counting and undetermined cells\n")
    print(rb.machine_info(SimpleNamespace(clingo=args.clingo, cadical=None, warmup=args.warmup,
                                          reps=args.reps, budget=args.budget,
                                          timeout=args.timeout)))
    print(f"- boards: tools/gen_shapes.py few, seed {args.seed}, {args.puzzles} per size")
    print(f"- harness time: {elapsed:.0f} s\n")
    if count_rows:
        print("| board | N | akari-check wall | akari-check peak RSS | clingo wall "
              "| clingo peak RSS | akari/clingo | akari-check count | clingo models "
              "| search_nodes |")
        print("|---|---|---|---|---|---|---|---|---|---|")
        for name, side, n, a, c in count_rows:
            count = (f"{a.output[0]}{'' if a.output[1] else '+'}" if done(a) else "–")
            models = f"{c.output[0]}{'' if c.output[1] else '+'}" if done(c) else "–"
            nodes = rb.fmt_count(a.output[3]) if done(a) else "–"
            print(f"| {name} | {n} | {fmt_wall(a)} | {rb.fmt_mem([a])} | {fmt_wall(c)} "
                  f"| {rb.fmt_mem([c])} | {fmt_ratio(a.wall, c.wall, args.timeout)} | {count} "
                  f"| {models} | {nodes} |")
        print()
    if cell_rows:
        print("| board | akari-check wall | akari-check peak RSS | clingo brave wall "
              "| brave peak RSS | clingo cautious wall | cautious peak RSS | akari/cautious "
              "| akari/(brave + cautious) | undetermined cells: akari-check | clingo "
              "brave - cautious |")
        print("|---|---|---|---|---|---|---|---|---|---|---|")
        for name, side, a, b, c in cell_rows:
            both = b.wall + c.wall
            mine = str(len(a.output[2])) if done(a) else "–"
            theirs = str(len(b.output - c.output)) if done(b) and done(c) else "–"
            print(f"| {name} | {fmt_wall(a)} | {rb.fmt_mem([a])} | {fmt_wall(b)} "
                  f"| {rb.fmt_mem([b])} | {fmt_wall(c)} | {rb.fmt_mem([c])} "
                  f"| {fmt_ratio(a.wall, c.wall, args.timeout)} "
                  f"| {fmt_ratio(a.wall, both, args.timeout)} | {mine} | {theirs} |")
        print()
    for name, what, who, f in faults:
        print(f"- FAULT: {who} on {name} ({what}): {f}")
    if faults:
        print(f"{len(faults)} disagreements or unreadable answers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
