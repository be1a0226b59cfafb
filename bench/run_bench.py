#!/usr/bin/env python3
"""Benchmark the akari program against clingo and cadical on folders of puzzle files.

For every puzzle file (*.txt by default) in the given folders, in name order:
  - run akari --warmup times untimed, then --reps times timed; keep the
    median whole-process wall time, the median of the solving time that the
    program prints on its last line, and the peak resident memory;
  - check its answer: the solution box must fit the puzzle and its lights must
    equal the published ones in a .bulbs file of the same stem beside the
    puzzle, or, without one, pass the independent checker;
  - do the same with clingo on bench/akari.lp and the puzzle's facts, and
    with the SAT solver cadical on the puzzle's CNF (puzzles.cnf_encoding);
    both inputs are written before timing starts, and both models go through
    the same checks;
  - with --counters PROGRAM (the benchmark build, which reports its cost
    counters on standard error), run that program once more, untimed: it
    must print the same answer and, on standard error, exactly its one
    counters line. The times always come from --akari, which should be the
    release build: counting costs time.
Then print, per folder, a markdown table with one row per size class, the
slowest puzzles, and every fault. Exit status 1 when any answer was wrong or
unreadable; puzzles that hit --timeout are listed but are no fault.

Peak memory is GNU time's "Maximum resident set size" (/usr/bin/time -f %M),
taken on the first warm-up run so that no wrapper process sits inside a timed
span. A process started straight from this script would report at least this
script's own size: Linux carries the peak of the address space that a child
execs from into the child's figure. Without GNU time, the wait4() figure of
the timed runs is used (also with --warmup 0), and shown as "< N MB" when it cannot be told apart
from this script's own size.
"""

import argparse
import csv
import fnmatch
import math
import os
import platform
import resource
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from dataclasses import dataclass, field

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import puzzles as pz  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ENCODING_LP = os.path.join(HERE, "akari.lp")

# Size classes by the longer side of the grid.
CLASSES = [(10, "up to 10"), (25, "11 to 25"), (50, "26 to 50"),
           (100, "51 to 100"), (200, "101 to 200"), (500, "201 to 500"),
           (1000, "501 to 1000"), (math.inf, "over 1000")]


def size_class(puzzle):
    side = max(puzzle.width, puzzle.height)
    for i, (limit, _) in enumerate(CLASSES):
        if side <= limit:
            return i
    raise AssertionError


# ---------------------------------------------------------------- one process

@dataclass
class Run:
    wall: float  # seconds, spawn to reap
    status: int  # exit status, or minus the signal number
    maxrss_kb: int  # GNU time's figure when run under it, else wait4's
    timed_out: bool
    stdout: bytes
    stderr: bytes


GNU_TIME = "/usr/bin/time" if os.access("/usr/bin/time", os.X_OK) else None


def run_once(argv, timeout, scratch, under_time=False):
    """Run argv in its own process group, stdin from /dev/null, output to files.

    under_time: run it under GNU time and report that figure for memory.
    """
    out_path = os.path.join(scratch, "stdout")
    err_path = os.path.join(scratch, "stderr")
    mem_path = os.path.join(scratch, "maxrss")
    if under_time:
        argv = [GNU_TIME, "-f", "%M", "-o", mem_path] + argv
    killed = threading.Event()
    with open(out_path, "wb") as out, open(err_path, "wb") as err:
        actions = [(os.POSIX_SPAWN_OPEN, 0, os.devnull, os.O_RDONLY, 0),
                   (os.POSIX_SPAWN_DUP2, out.fileno(), 1),
                   (os.POSIX_SPAWN_DUP2, err.fileno(), 2)]
        start = time.perf_counter()
        pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions, setpgroup=0)

        def kill():
            killed.set()
            os.killpg(pid, signal.SIGKILL)

        timer = threading.Timer(timeout, kill)
        timer.start()
        _, status, usage = os.wait4(pid, 0)
        wall = time.perf_counter() - start
        timer.cancel()
    with open(out_path, "rb") as f:
        stdout = f.read()
    with open(err_path, "rb") as f:
        stderr = f.read()
    maxrss = usage.ru_maxrss
    if under_time:
        try:
            with open(mem_path) as f:
                maxrss = int(f.read().split()[-1])
        except (OSError, ValueError, IndexError):
            maxrss = 0
    return Run(wall, os.waitstatus_to_exitcode(status), maxrss,
               killed.is_set(), stdout, stderr)


@dataclass
class Measure:
    walls: list = field(default_factory=list)
    solves: list = field(default_factory=list)  # akari's printed time
    maxrss_kb: int = 0
    maxrss_bound: bool = False  # maxrss_kb is only an upper bound
    timed_out: bool = False
    skipped: bool = False  # not run: its size class had hit --give-up timeouts
    faults: list = field(default_factory=list)
    solved: bool | None = None  # None: unknown (timed out or unreadable)
    lights: set | None = None
    output: bytes | None = None  # the first timed answer, timing line cut off
    counters: dict | None = None  # from the benchmark build's extra run
    counters_timed_out: bool = False

    @property
    def wall(self):
        if self.skipped or not (self.walls or self.timed_out):
            return math.nan
        return math.inf if self.timed_out else statistics.median(self.walls)

    @property
    def solve(self):
        if self.skipped:
            return math.nan
        if self.timed_out or not self.solves:
            return math.inf
        return statistics.median(self.solves)


def measure(argv, args, scratch, read_answer):
    """Warm up, then time up to --reps runs; read_answer(run) -> (solved, lights, solve_s).

    A puzzle stops early when it hits the timeout, or when the runs so far
    took longer than --budget (at least one timed run is always made).
    """
    m = Measure()
    spent = 0.0
    first_output = None
    for i in range(args.warmup + args.reps):
        timed = i >= args.warmup
        if timed and m.walls and spent > args.budget:
            break
        mem_run = i == 0 and not timed and GNU_TIME is not None
        run = run_once(argv, args.timeout, scratch, under_time=mem_run)
        spent += run.wall
        if run.timed_out:
            m.timed_out = True
            return m
        if mem_run:
            m.maxrss_kb = run.maxrss_kb
        if not timed:
            continue
        m.walls.append(run.wall)
        if GNU_TIME is None or not args.warmup:
            own = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
            m.maxrss_bound = m.maxrss_bound or run.maxrss_kb <= own
            m.maxrss_kb = max(m.maxrss_kb, run.maxrss_kb)
        try:
            solved, lights, solve_s, output = read_answer(run)
        except pz.OutputError as e:
            m.faults.append(str(e))
            return m
        if solve_s is not None:
            m.solves.append(solve_s)
        if m.output is None:
            m.output = output
            m.solved, m.lights = solved, lights
        elif output != m.output:
            m.faults.append("answer changed between runs")
            return m
    return m


def count(m, argv, args, scratch, read_answer):
    """One untimed run of the benchmark build: same answer, its counters into m."""
    if m.timed_out or m.faults or m.output is None:
        return
    run = run_once(argv, args.timeout, scratch)
    if run.timed_out:
        m.counters_timed_out = True
        return
    try:
        *_, output = read_answer(run)
        if output != m.output:
            raise pz.OutputError("answer differs from the timed program's")
        m.counters = pz.parse_counters(run.stderr)
    except pz.OutputError as e:
        m.faults.append(f"counters run: {e}")


def akari_reader(puzzle, counting=False):
    """Reads an answer; the benchmark build (counting) may write its counters line."""
    def read(run):
        if run.status != 0:
            raise pz.OutputError(f"exit status {run.status}")
        if run.stderr and not counting:
            raise pz.OutputError(f"wrote to standard error: {run.stderr[:80]!r}")
        answer = pz.parse_output(run.stdout)
        lights = pz.grid_lights(puzzle, answer.grid) if answer.solved else None
        # Everything but the timing line must repeat exactly.
        output = run.stdout[:run.stdout.rfind("演算時間".encode(pz.OUTPUT_ENCODING))]
        return answer.solved, lights, answer.seconds, output
    return read


def clingo_reader(run):
    if run.status not in (10, 20, 30):
        raise pz.OutputError(f"clingo exit status {run.status}: {run.stderr[:200]!r}")
    text = run.stdout.decode("utf-8", "replace")
    solved, lights = pz.parse_clingo(text)
    if solved is None:
        raise pz.OutputError("clingo printed no verdict")
    return solved, lights, None, (solved, frozenset(lights or ()))


def cadical_reader(cells):
    def read(run):
        if run.status not in (10, 20):
            raise pz.OutputError(f"cadical exit status {run.status}: {run.stderr[:200]!r}")
        solved, lights = pz.parse_dimacs_model(run.stdout.decode("ascii", "replace"), cells)
        if solved is None:
            raise pz.OutputError("cadical printed no verdict")
        return solved, lights, None, (solved, frozenset(lights or ()))
    return read


PROGRAMS = ("akari", "clingo", "cadical")


# ---------------------------------------------------------------- one puzzle

@dataclass
class Result:
    corpus: str
    path: str
    puzzle: pz.Puzzle
    akari: Measure | None
    clingo: Measure | None
    cadical: Measure | None
    faults: list  # (solver, text)


def check_answer(who, m, puzzle, bulbs, proven_unsolvable, faults):
    """Judge a measured answer; append faults."""
    for f in m.faults:
        faults.append((who, f))
    if m.faults or m.timed_out or m.skipped:
        return
    if m.solved:
        for f in pz.verify(puzzle, m.lights, bulbs):
            faults.append((who, f))
    elif bulbs is not None or proven_unsolvable is False:
        faults.append((who, "reported no solution, but the puzzle has one"))
    elif proven_unsolvable is None:
        faults.append((who, "reported no solution and nothing can confirm it"))


def bench_puzzle(path, corpus, args, scratch, skip=()):
    """Measure and check one puzzle; programs named in `skip` are not run."""
    puzzle = pz.read_puzzle(path)
    stem = os.path.splitext(path)[0]
    bulbs = pz.read_bulbs(stem + ".bulbs") if os.path.exists(stem + ".bulbs") else None
    faults = []
    if bulbs is not None and pz.check_solution(puzzle, bulbs):
        faults.append(("published", "the .bulbs answer does not solve the puzzle"))

    clingo = None
    if args.clingo and "clingo" in skip:
        clingo = Measure(skipped=True)
    elif args.clingo:
        facts = os.path.join(scratch, "facts.lp")
        with open(facts, "w", encoding="ascii") as f:
            f.write(pz.asp_facts(puzzle))
        clingo = measure([args.clingo, ENCODING_LP, facts, "--models=1"], args, scratch,
                         clingo_reader)
    cadical = None
    if args.cadical and "cadical" in skip:
        cadical = Measure(skipped=True)
    elif args.cadical:
        cnf = os.path.join(scratch, "puzzle.cnf")
        cells, nvars, clauses = pz.cnf_encoding(puzzle)
        pz.write_dimacs(cnf, nvars, clauses)
        cadical = measure([args.cadical, "-q", cnf], args, scratch, cadical_reader(cells))
        os.remove(cnf)
    akari = None
    if args.akari and "akari" in skip:
        akari = Measure(skipped=True)
    elif args.akari:
        akari = measure([args.akari, path], args, scratch, akari_reader(puzzle))
        if args.counters:
            count(akari, [args.counters, path], args, scratch,
                  akari_reader(puzzle, counting=True))

    # An answer of "no solution" is confirmed only by a peer's proof.
    unsolvable = None
    if bulbs is not None:
        unsolvable = False
    else:
        for peer in (clingo, cadical):
            if peer and peer.solved is not None and not peer.faults and not peer.timed_out:
                if unsolvable is not None and unsolvable != (not peer.solved):
                    faults.append(("peers", "clingo and cadical disagree on solvability"))
                unsolvable = not peer.solved
    if clingo:
        check_answer("clingo", clingo, puzzle, bulbs, unsolvable, faults)
    if cadical:
        check_answer("cadical", cadical, puzzle, bulbs, unsolvable, faults)
    if akari:
        check_answer("akari", akari, puzzle, bulbs, unsolvable, faults)
    return Result(corpus, path, puzzle, akari, clingo, cadical, faults)


# ---------------------------------------------------------------- report

def fmt_s(x):
    if x == math.inf:
        return "timeout"
    if x >= 10:
        return f"{x:.1f} s"
    if x >= 0.1:
        return f"{x:.2f} s"
    if x >= 0.001:
        return f"{x * 1e3:.1f} ms"
    return f"{x * 1e6:.0f} µs"


def fmt_mem(group):
    """Largest peak memory of a group of Measures."""
    kb = max(m.maxrss_kb for m in group)
    if not kb:
        return "–"
    bound = any(m.maxrss_bound for m in group if m.maxrss_kb == kb)
    return f"{'< ' if bound else ''}{kb / 1024:.1f} MB"


def program_columns(ms):
    """Wall median and max, timeouts, and the wall median alone, for Measures."""
    run = [m for m in ms if not m.skipped]
    skipped = len(ms) - len(run)
    timeouts = str(sum(m.timed_out for m in run)) + (f" (+{skipped} skipped)" if skipped else "")
    if not run:
        return ["–", "–"], timeouts, math.nan
    walls = [m.wall for m in run]
    med = statistics.median(walls)
    return [fmt_s(med), fmt_s(max(walls))], timeouts, med


# Counter columns of the table: (counter, how a size class sums it up).
COUNTER_COLUMNS = [("decisions", "median"), ("conflicts", "median"), ("learned", "median"),
                   ("propagations", "median"), ("peak_trail", "max"),
                   ("deduction_lookaheads", "median")]


def fmt_count(x):
    if x >= 1e6:
        return f"{x / 1e6:.3g} M"
    if x >= 1e4:
        return f"{x / 1e3:.3g} k"
    return f"{x:g}"


def counter_columns(ms):
    """The COUNTER_COLUMNS of a size class, over the puzzles that have counters."""
    counted = [m.counters for m in ms if m.counters]
    if not counted:
        return ["–"] * len(COUNTER_COLUMNS)
    sums = {"median": statistics.median, "max": max}
    return [fmt_count(sums[how]([c[name] for c in counted])) for name, how in COUNTER_COLUMNS]


def ratio(a, b, timeout):
    """a / b for the table; a peer that timed out took at least `timeout`."""
    if math.isnan(a) or math.isnan(b) or a == math.inf or b == 0:
        return "–"
    if b == math.inf:
        return f"< {a / timeout:.2f}"
    return f"{a / b:.2f}"


def table(results, args):
    cols = ["size (longer side)", "puzzles"]
    if args.akari:
        cols += ["akari wall median", "akari wall max", "akari solving median",
                 "akari solving max", "akari peak RSS", "akari timeouts"]
    if args.clingo:
        cols += ["clingo wall median", "clingo wall max", "clingo peak RSS", "clingo timeouts"]
    if args.cadical:
        cols += ["cadical wall median", "cadical wall max", "cadical peak RSS",
                 "cadical timeouts"]
    if args.akari and args.clingo:
        cols += ["akari/clingo (median wall)"]
    if args.akari and args.cadical:
        cols += ["akari/cadical (median wall)"]
    if args.counters:
        cols += [f"{name} {how}" for name, how in COUNTER_COLUMNS]
    lines = ["| " + " | ".join(cols) + " |", "|" + "---|" * len(cols)]
    for ci, (_, label) in enumerate(CLASSES):
        group = [r for r in results if size_class(r.puzzle) == ci]
        if not group:
            continue
        row = [label, str(len(group))]
        a_med = c_med = s_med = math.nan
        if args.akari:
            ms = [r.akari for r in group]
            wall, timeouts, a_med = program_columns(ms)
            solves = [m.solve for m in ms if not m.skipped]
            solve = [fmt_s(statistics.median(solves)), fmt_s(max(solves))] if solves else ["–"] * 2
            row += wall + solve + [fmt_mem(ms), timeouts]
        if args.clingo:
            ms = [r.clingo for r in group]
            wall, timeouts, c_med = program_columns(ms)
            row += wall + [fmt_mem(ms), timeouts]
        if args.cadical:
            ms = [r.cadical for r in group]
            wall, timeouts, s_med = program_columns(ms)
            row += wall + [fmt_mem(ms), timeouts]
        for peer, p_med in (("clingo", c_med), ("cadical", s_med)):
            if args.akari and getattr(args, peer):
                row += [ratio(a_med, p_med, args.timeout)]
        if args.counters:
            row += counter_columns([r.akari for r in group])
        lines.append("| " + " | ".join(row) + " |")
    return "\n".join(lines)


def machine_info(args):
    cpu = "unknown"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    info = [f"- machine: {platform.system()} {platform.machine()}, "
            f"{os.cpu_count()} logical CPUs, {cpu}"]
    try:
        cxx = subprocess.run(["c++", "--version"], capture_output=True, text=True)
        info.append(f"- compiler: {cxx.stdout.splitlines()[0]}")
    except (OSError, IndexError):
        pass
    if args.clingo:
        v = subprocess.run([args.clingo, "--version"], capture_output=True, text=True)
        info.append(f"- rival: {v.stdout.splitlines()[0]} with bench/akari.lp")
    if args.cadical:
        v = subprocess.run([args.cadical, "--version"], capture_output=True, text=True)
        info.append(f"- rival: cadical {v.stdout.strip()} on the CNF of puzzles.cnf_encoding")
    try:
        head = subprocess.run(["git", "-C", HERE, "describe", "--always", "--dirty"],
                              capture_output=True, text=True).stdout.strip()
        if head:
            info.append(f"- source: commit {head}")
    except OSError:
        pass
    info.append(f"- runs per puzzle and program: {args.warmup} warm-up, up to {args.reps} timed "
                f"(fewer once a puzzle has used {args.budget:g} s), "
                f"timeout {args.timeout:g} s per run")
    if GNU_TIME and args.warmup:
        info.append("- peak RSS: GNU time, on the first warm-up run")
    else:
        info.append("- peak RSS: wait4() on the timed runs; '<' marks an upper bound")
    return "\n".join(info)


def collect(paths, pattern):
    """[(corpus name, [files])] for each folder or file given."""
    out = []
    for p in paths:
        if os.path.isdir(p):
            files = sorted(os.path.join(p, n) for n in os.listdir(p) if fnmatch.fnmatch(n, pattern))
            out.append((os.path.basename(os.path.normpath(p)), files))
        else:
            out.append((os.path.basename(p), [p]))
    return out


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0],
                                 formatter_class=argparse.RawDescriptionHelpFormatter,
                                 epilog=__doc__.split("\n", 1)[1])
    ap.add_argument("paths", nargs="+", help="puzzle folders (or single files)")
    ap.add_argument("--akari", help="the akari program; leave out to run clingo alone")
    ap.add_argument("--clingo", default=shutil.which("clingo"),
                    help="clingo program (default: from PATH)")
    ap.add_argument("--no-clingo", dest="clingo", action="store_const", const=None)
    ap.add_argument("--cadical", default=shutil.which("cadical"),
                    help="cadical program (default: from PATH)")
    ap.add_argument("--no-cadical", dest="cadical", action="store_const", const=None)
    ap.add_argument("--reps", type=int, default=3, help="timed runs per puzzle (median)")
    ap.add_argument("--warmup", type=int, default=1, help="untimed runs per puzzle first")
    ap.add_argument("--timeout", type=float, default=60.0, help="seconds per run")
    ap.add_argument("--budget", type=float, default=10.0,
                    help="no further timed runs once a puzzle has used this many seconds")
    ap.add_argument("--give-up", type=int, default=3, metavar="K",
                    help="skip a program on the rest of a folder's size class once K of "
                         "its puzzles timed out (0: never; default 3)")
    ap.add_argument("--pattern", default="*.txt", help="puzzle file names (default *.txt)")
    ap.add_argument("--limit", type=int, default=0, help="first N puzzles of each folder")
    ap.add_argument("--top", type=int, default=10, help="list the N slowest puzzles")
    ap.add_argument("--csv", help="write one line per puzzle to this file")
    ap.add_argument("--counters", metavar="PROGRAM",
                    help="the benchmark build of the program (AKARI_COUNTERS=ON): one "
                         "more untimed run per puzzle for its cost counters")
    args = ap.parse_intermixed_args(argv)
    if args.counters and not args.akari:
        ap.error("--counters needs --akari")
    for name in ("akari", "counters"):
        if getattr(args, name):
            setattr(args, name, os.path.abspath(getattr(args, name)))
            if not os.access(getattr(args, name), os.X_OK):
                ap.error(f"cannot run {getattr(args, name)}")
    for peer in ("clingo", "cadical"):
        if getattr(args, peer):
            setattr(args, peer, shutil.which(getattr(args, peer)) or getattr(args, peer))
    if not args.akari and not args.clingo and not args.cadical:
        ap.error("nothing to run: no --akari, no clingo and no cadical")
    if args.reps < 1 or args.warmup < 0:
        ap.error("--reps must be at least 1 and --warmup at least 0")

    corpora = collect(args.paths, args.pattern)
    started = time.perf_counter()
    results = []
    with tempfile.TemporaryDirectory(prefix="akari-bench-") as scratch:
        for corpus, files in corpora:
            if args.limit:
                files = files[:args.limit]
            class_timeouts = {}  # (program, size class) -> count in this folder
            for i, path in enumerate(files, 1):
                ci = size_class(pz.read_puzzle(path))
                skip = {who for (who, c), n in class_timeouts.items()
                        if c == ci and args.give_up and n >= args.give_up}
                r = bench_puzzle(path, corpus, args, scratch, skip)
                results.append(r)
                for who in PROGRAMS:
                    m = getattr(r, who)
                    if m and m.timed_out:
                        class_timeouts[who, ci] = class_timeouts.get((who, ci), 0) + 1
                for who, f in r.faults:
                    print(f"FAULT {who} {path}: {f}", file=sys.stderr, flush=True)
                if i % 50 == 0 or i == len(files):
                    print(f"[{corpus}] {i}/{len(files)} "
                          f"({time.perf_counter() - started:.0f} s)", file=sys.stderr, flush=True)
    elapsed = time.perf_counter() - started

    print("## Benchmark\n")
    print(machine_info(args))
    print(f"- harness time: {elapsed:.0f} s\n")
    for corpus, _ in corpora:
        group = [r for r in results if r.corpus == corpus]
        if not group:
            continue
        print(f"### {corpus}\n")
        print(table(group, args))
        print()
    if args.counters:
        print(f"Counters: one untimed run per puzzle of {os.path.relpath(args.counters)}; "
              f"a class's medians and max are over its puzzles that finished.\n")

    lead = next(who for who in PROGRAMS if getattr(args, who))
    ranked = sorted((r for r in results if not getattr(r, lead).skipped),
                    key=lambda r: getattr(r, lead).wall, reverse=True)[:args.top]
    if ranked:
        print(f"### Slowest {len(ranked)} by {lead} wall time\n")
        print("| puzzle | size | akari wall | akari solving | akari peak RSS | clingo wall "
              "| cadical wall |")
        print("|---|---|---|---|---|---|---|")
        for r in ranked:
            a, c, s = r.akari, r.clingo, r.cadical
            print(f"| {r.corpus}/{os.path.basename(r.path)} | {r.puzzle.width}x{r.puzzle.height} | "
                  f"{fmt_s(a.wall) if a else '–'} | {fmt_s(a.solve) if a else '–'} | "
                  f"{fmt_mem([a]) if a else '–'} | "
                  f"{fmt_s(c.wall) if c else '–'} | {fmt_s(s.wall) if s else '–'} |")
        print()

    timeouts = [(who, r) for r in results for who in PROGRAMS
                if getattr(r, who) and getattr(r, who).timed_out]
    timeouts += [("akari counters run", r) for r in results
                 if r.akari and r.akari.counters_timed_out]
    for who, r in timeouts:
        print(f"- timeout ({args.timeout:g} s): {who} on {r.corpus}/{os.path.basename(r.path)}")
    skipped = {}
    for r in results:
        for who in PROGRAMS:
            if getattr(r, who) and getattr(r, who).skipped:
                key = (who, r.corpus, CLASSES[size_class(r.puzzle)][1])
                skipped[key] = skipped.get(key, 0) + 1
    for (who, corpus, label), n in skipped.items():
        print(f"- skipped: {who} on {n} more puzzles of {corpus}, size {label}, "
              f"after {args.give_up} timeouts there")
    if skipped:
        print()
    faults = [(r, who, f) for r in results for who, f in r.faults]
    for r, who, f in faults:
        print(f"- FAULT: {who} on {r.corpus}/{os.path.basename(r.path)}: {f}")
    if timeouts or faults:
        print()

    if args.csv:
        with open(args.csv, "w", newline="") as f:
            w = csv.writer(f)
            w.writerow(["corpus", "file", "width", "height", "akari_wall_s", "akari_solving_s",
                        "akari_maxrss_kb", "akari_runs", "clingo_wall_s", "clingo_maxrss_kb",
                        "clingo_runs", "cadical_wall_s", "cadical_maxrss_kb", "cadical_runs"]
                       + list(pz.COUNTER_NAMES) + ["faults"])
            for r in results:
                a, c, s = r.akari, r.clingo, r.cadical
                counts = a.counters if a and a.counters else {}
                w.writerow([r.corpus, os.path.basename(r.path), r.puzzle.width, r.puzzle.height,
                            a.wall if a else "", a.solve if a else "", a.maxrss_kb if a else "",
                            len(a.walls) if a else "", c.wall if c else "",
                            c.maxrss_kb if c else "", len(c.walls) if c else "",
                            s.wall if s else "", s.maxrss_kb if s else "",
                            len(s.walls) if s else ""]
                           + [counts.get(name, "") for name in pz.COUNTER_NAMES]
                           + ["; ".join(f"{who}: {t}" for who, t in r.faults)])

    if faults:
        print(f"{len(faults)} wrong or unreadable answers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
