#!/usr/bin/env python3
"""The program on large boards of plain shapes, beside cadical and clingo.

For each shape (tools/gen_shapes.py: open, sparse, lattice3, lattice2,
corridors) and each size (default 200, 400, 800 and 1000, square), writes
--count boards (one for `open`, which has no randomness) under --data, and
runs on each, back to back as run_bench.py does: akari (the release build,
timed), cadical on the puzzle's CNF and clingo on bench/akari.lp, each with
--warmup untimed runs (the first under GNU time for the peak RSS), then up to
--reps timed runs, each with --timeout; then one untimed run of the benchmark
build (--counters) for akari's cost counters.

Every answer goes through run_bench.py's checks. Beyond them, akari's answer
must be the greatest solution read in row-major order with a light above
none: it must not be less than any solution a peer found, and with
--prove-greatest cadical is asked, untimed, for a solution greater than it
(puzzles.greater_clauses), which must not exist.

Once a program times out on a shape, it is not run on that shape's larger
sizes ("skipped": taken as slower than the timeout).

Prints one table of times, memory, ratios and counters per shape and size,
and the growth exponent of each program: log(t_large / t_small) /
log(large / small) from 200 to 800 (or the smallest and largest size run).
Exit status 1 on any wrong answer.

  bench/run_shapes.py [--sizes 200,400] [--reps 1] [--timeout 60] ...
"""

import argparse
import csv
import math
import os
import shutil
import statistics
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

SHAPES = ("open", "sparse", "lattice3", "lattice2", "corridors")
SIZES = (200, 400, 800, 1000)
PEERS = ("cadical", "clingo")
COUNTERS = ("decisions", "conflicts", "learned", "propagations", "peak_trail",
            "deduction_lookaheads", "deduction_propagations")


def write_boards(shape, size, count, seed, folder):
    """The boards of one shape and size, as gen_shapes.py writes them; their paths."""
    count = 1 if shape == "open" else count
    gen_shapes.main([shape, "--width", str(size), "--seed", str(seed), "--count", str(count),
                     "--out", folder])
    return [os.path.join(folder, gen_shapes.file_name(shape, seed, size, size, i))
            for i in range(1, count + 1)]


def growth(t_small, t_large, n_small, n_large, timeout):
    """Growth exponent of a time from side n_small to side n_large, for the table.

    A time of inf timed out (or was skipped after a timeout): it is at least
    the timeout, so the exponent is shown as a lower bound."""
    if (any(math.isnan(t) for t in (t_small, t_large)) or t_small == math.inf or t_small <= 0
            or n_large <= n_small):
        return "–"
    scale = math.log(n_large / n_small)
    if t_large == math.inf:
        return f"> {math.log(timeout / t_small) / scale:.1f}"
    return f"{math.log(t_large / t_small) / scale:.1f}"


def growth_sizes(sizes):
    """The pair of sizes the growth exponent spans: 200 to 800 where both are run."""
    if 200 in sizes and 800 in sizes:
        return 200, 800
    return min(sizes), max(sizes)


def median_of(ms):
    """Median wall time over a group's puzzles; inf when the program was skipped
    after a timeout, nan when it was not run at all."""
    walls = [m.wall for m in ms if m is not None and not m.skipped]
    if len(walls) < len([m for m in ms if m is not None]):  # skipped after a timeout
        return math.inf
    return statistics.median(walls) if walls else math.nan


def prove_greatest(puzzle, lights, args, scratch):
    """Ask cadical for a solution greater than `lights`: "proven", "timeout" or a fault."""
    cells, nvars, clauses = pz.cnf_encoding(puzzle)
    extra, last = pz.greater_clauses(cells, lights, nvars + 1)
    path = os.path.join(scratch, "greater.cnf")

    def every():
        yield from clauses
        yield from extra

    pz.write_dimacs(path, last, every())
    run = rb.run_once([args.cadical, "-q", path], args.greatest_timeout, scratch)
    os.remove(path)
    if run.timed_out:
        return "timeout"
    solved, other = pz.parse_dimacs_model(run.stdout.decode("ascii", "replace"), cells)
    if solved is False:
        return "proven"
    if solved and not pz.check_solution(puzzle, other) and pz.compare_row_major(other, lights) > 0:
        first = min(set(other) ^ set(lights))
        return f"FAULT: a greater solution exists (light at {first[0]},{first[1]})"
    return f"FAULT: cadical's greater-solution answer does not check (status {run.status})"


def check_greatest(r, args, scratch):
    """Faults of akari's answer as the greatest one; sets r.greatest."""
    r.greatest = "–"
    a = r.akari
    if not a or a.timed_out or a.skipped or a.faults or not a.solved:
        return
    for who in PEERS:
        m = getattr(r, who)
        if m and m.solved and not m.faults and pz.compare_row_major(a.lights, m.lights) < 0:
            r.faults.append(("akari", f"answer is less than {who}'s solution"))
    r.greatest = "≥ peers"
    if args.prove_greatest and args.cadical:
        verdict = prove_greatest(r.puzzle, a.lights, args, scratch)
        if verdict.startswith("FAULT"):
            who = "akari" if "greater solution exists" in verdict else "cadical"
            r.faults.append((who, verdict[len("FAULT: "):]))
        r.greatest = verdict


def fmt_ratio(a, b, timeout):
    if math.isnan(a) or math.isnan(b) or b == 0:
        return "–"
    if a == math.inf and b == math.inf:
        return "–"
    if a == math.inf:
        return f"> {timeout / b:.2f}"
    if b == math.inf:
        return f"< {a / timeout:.2f}"
    return f"{a / b:.2f}"


def fmt_wall(t, ms):
    if math.isnan(t):
        return "–"
    if t == math.inf and any(m.skipped for m in ms if m):
        return "skipped"
    return rb.fmt_s(t)


def fmt_counter(ms, name):
    values = [m.counters[name] for m in ms if m and m.counters]
    return rb.fmt_count(statistics.median(values)) if values else "–"


def results_table(groups, args):
    """groups: [(shape, size, [Result])]."""
    cols = ["shape", "size", "puzzles", "akari wall", "akari solving", "akari peak RSS"]
    peers = [p for p in PEERS if getattr(args, p)]
    for p in peers:
        cols += [f"{p} wall", f"{p} peak RSS"]
    cols += [f"akari/{p}" for p in peers]
    if args.counters:
        cols += list(COUNTERS)
    lines = ["| " + " | ".join(cols) + " |", "|" + "---|" * len(cols)]
    for shape, size, rs in groups:
        a = [r.akari for r in rs]
        t = median_of(a)
        solves = [m.solve for m in a if not m.skipped]
        row = [shape, f"{size}x{size}", str(len(rs)), fmt_wall(t, a),
               rb.fmt_s(statistics.median(solves)) if solves else "–",
               rb.fmt_mem([m for m in a if not m.skipped]) if solves else "–"]
        for p in peers:
            ms = [getattr(r, p) for r in rs]
            run = [m for m in ms if not m.skipped]
            row += [fmt_wall(median_of(ms), ms), rb.fmt_mem(run) if run else "–"]
        for p in peers:
            row.append(fmt_ratio(t, median_of([getattr(r, p) for r in rs]), args.timeout))
        if args.counters:
            row += [fmt_counter(a, name) for name in COUNTERS]
        lines.append("| " + " | ".join(row) + " |")
    return "\n".join(lines)


def growth_table(groups, args):
    small, large = growth_sizes(args.sizes)
    programs = ["akari"] + [p for p in PEERS if getattr(args, p)]
    cols = ["shape", "sizes"] + programs
    lines = ["| " + " | ".join(cols) + " |", "|" + "---|" * len(cols)]
    by = {(shape, size): rs for shape, size, rs in groups}
    for shape in args.shapes:
        if (shape, small) not in by or (shape, large) not in by:
            continue
        row = [shape, f"{small} to {large}"]
        for who in programs:
            row.append(growth(median_of([getattr(r, who) for r in by[shape, small]]),
                              median_of([getattr(r, who) for r in by[shape, large]]),
                              small, large, args.timeout))
        lines.append("| " + " | ".join(row) + " |")
    return "\n".join(lines)


def write_csv(path, groups):
    with open(path, "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["shape", "file", "size", "akari_wall_s", "akari_solving_s", "akari_maxrss_kb",
                    "cadical_wall_s", "cadical_maxrss_kb", "clingo_wall_s", "clingo_maxrss_kb",
                    "greatest"] + list(pz.COUNTER_NAMES) + ["faults"])
        for shape, size, rs in groups:
            for r in rs:
                row = [shape, os.path.basename(r.path), size]
                for who in ("akari", "cadical", "clingo"):
                    m = getattr(r, who)
                    if who == "akari":
                        row += [m.wall, m.solve, m.maxrss_kb] if m else ["", "", ""]
                    else:
                        row += [m.wall, m.maxrss_kb] if m else ["", ""]
                counts = r.akari.counters if r.akari and r.akari.counters else {}
                row += [r.greatest] + [counts.get(n, "") for n in pz.COUNTER_NAMES]
                row.append("; ".join(f"{who}: {t}" for who, t in r.faults))
                w.writerow(row)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0],
                                 formatter_class=argparse.RawDescriptionHelpFormatter,
                                 epilog=__doc__.split("\n", 1)[1])
    build = os.path.join(REPO, "build")
    ap.add_argument("--akari", default=os.path.join(build, "release", "src", "app", "akari"),
                    help="the timed program (default: the release build)")
    ap.add_argument("--counters", default=os.path.join(build, "bench", "src", "app", "akari"),
                    help="the benchmark build, run once more for its counters "
                         "(default: build/bench/src/app/akari)")
    ap.add_argument("--no-counters", dest="counters", action="store_const", const=None)
    ap.add_argument("--clingo", default=shutil.which("clingo"))
    ap.add_argument("--no-clingo", dest="clingo", action="store_const", const=None)
    ap.add_argument("--cadical", default=shutil.which("cadical"))
    ap.add_argument("--no-cadical", dest="cadical", action="store_const", const=None)
    ap.add_argument("--shapes", default=",".join(SHAPES),
                    help=f"comma-separated (default {','.join(SHAPES)})")
    ap.add_argument("--sizes", default=",".join(map(str, SIZES)),
                    help="comma-separated sides (default 200,400,800,1000)")
    ap.add_argument("--count", type=int, default=1, help="boards per shape and size (default 1)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--reps", type=int, default=3, help="timed runs per board (median)")
    ap.add_argument("--warmup", type=int, default=1, help="untimed runs first (memory)")
    ap.add_argument("--timeout", type=float, default=60.0, help="seconds per run (default 60)")
    ap.add_argument("--budget", type=float, default=10.0,
                    help="no further timed runs once a board has used this many seconds")
    ap.add_argument("--prove-greatest", action="store_true",
                    help="ask cadical, untimed, for a solution greater than akari's")
    ap.add_argument("--greatest-timeout", type=float, default=None,
                    help="seconds for that question (default: --timeout)")
    ap.add_argument("--data", default=os.path.join(build, "bench-data", "shapes"),
                    help="where the boards are written (default build/bench-data/shapes)")
    ap.add_argument("--csv", help="one line per board (default: shapes.csv in --data)")
    args = ap.parse_args(argv)
    args.shapes = [s for s in args.shapes.split(",") if s]
    if args.greatest_timeout is None:
        args.greatest_timeout = args.timeout
    args.sizes = sorted(int(s) for s in args.sizes.split(",") if s)
    for shape in args.shapes:
        if shape not in SHAPES and not gen_shapes.lattice_gap(shape):
            ap.error(f"unknown shape {shape}")
    for name in ("akari", "counters"):
        path = getattr(args, name)
        if path and not os.access(path, os.X_OK):
            ap.error(f"cannot run {path} (cmake --workflow --preset "
                     f"{'release' if name == 'akari' else 'bench'})")
    if args.reps < 1 or args.warmup < 0 or not args.sizes or args.count < 1:
        ap.error("--reps and --count must be at least 1, --warmup at least 0")
    if args.prove_greatest and not args.cadical:
        ap.error("--prove-greatest needs cadical")
    # run_bench.bench_puzzle reads these.
    bench_args = SimpleNamespace(akari=args.akari, counters=args.counters, clingo=args.clingo,
                                 cadical=args.cadical, reps=args.reps, warmup=args.warmup,
                                 timeout=args.timeout, budget=args.budget)

    started = time.perf_counter()
    groups = []
    with tempfile.TemporaryDirectory(prefix="akari-shapes-") as scratch:
        for shape in args.shapes:
            folder = os.path.join(args.data, shape)
            shutil.rmtree(folder, ignore_errors=True)
            timed_out = set()  # programs that timed out on a smaller size of this shape
            for size in args.sizes:
                rs = []
                for path in write_boards(shape, size, args.count, args.seed, folder):
                    skip = set(timed_out)
                    r = rb.bench_puzzle(path, shape, bench_args, scratch, skip)
                    check_greatest(r, args, scratch)
                    rs.append(r)
                    for who in ("akari",) + PEERS:
                        m = getattr(r, who)
                        if m and m.timed_out:
                            timed_out.add(who)
                    for who, f in r.faults:
                        print(f"FAULT {who} {path}: {f}", file=sys.stderr, flush=True)
                    print(f"[{shape} {size}] {os.path.basename(path)} "
                          f"({time.perf_counter() - started:.0f} s)", file=sys.stderr, flush=True)
                groups.append((shape, size, rs))
    elapsed = time.perf_counter() - started

    print("## Shapes\n")
    print(rb.machine_info(SimpleNamespace(**vars(bench_args))))
    print(f"- boards: tools/gen_shapes.py, seed {args.seed}, {args.count} per shape and size "
          f"(one for open)")
    print(f"- harness time: {elapsed:.0f} s\n")
    print(results_table(groups, args))
    print()
    small, large = growth_sizes(args.sizes)
    if small < large:
        print(f"Growth exponent of the median wall time from {small} to {large}: "
              f"log(t{large} / t{small}) / log({large} / {small}).\n")
        print(growth_table(groups, args))
        print()
    if args.prove_greatest:
        print("| board | greatest |\n|---|---|")
        for _, _, rs in groups:
            for r in rs:
                print(f"| {os.path.basename(r.path)} | {r.greatest} |")
        print()
    faults = [(r, who, f) for _, _, rs in groups for r in rs for who, f in r.faults]
    for r, who, f in faults:
        print(f"- FAULT: {who} on {os.path.basename(r.path)}: {f}")
    write_csv(args.csv or os.path.join(args.data, "shapes.csv"), groups)
    if faults:
        print(f"{len(faults)} wrong or unreadable answers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
