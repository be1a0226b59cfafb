"""Puzzle files, published answers, program output and an independent checker.

Nothing here shares code with the solver: the checker walks the grid from
scratch, so a fault in the solver's own consistency check cannot hide here.

A grid is a list of rows, each a list of cell codes:
    0-4 numbered wall, 5 plain wall, 9 open cell
    (6 light, 7 lit, 8 no light may also stand in a file; they are open cells).
Rows and columns are counted from 1 in lights, as in the .bulbs files.
"""

import itertools
import os
import re
import shutil
from dataclasses import dataclass

WALL = 5
LIGHT = 6
NO_LIGHT = 8


def is_wall(code):
    return code <= WALL


@dataclass
class Puzzle:
    width: int
    height: int
    rows: list  # height rows of width codes

    def code(self, r, c):
        """Code at row r, column c (from 1); outside the grid reads as a wall."""
        if 1 <= r <= self.height and 1 <= c <= self.width:
            return self.rows[r - 1][c - 1]
        return WALL

    @property
    def cells(self):
        return self.width * self.height


def parse_puzzle(text):
    """Width, height, then width*height codes; anything after them is ignored."""
    tokens = text.split()
    if len(tokens) < 2:
        raise ValueError("no width and height")
    width, height = int(tokens[0]), int(tokens[1])
    if width < 1 or height < 1:
        raise ValueError(f"bad size {width}x{height}")
    need = width * height
    if len(tokens) < 2 + need:
        raise ValueError(f"{len(tokens) - 2} cells for a {width}x{height} grid")
    codes = [int(t) for t in tokens[2:2 + need]]
    if any(not 0 <= v <= 9 for v in codes):
        raise ValueError("cell code outside 0..9")
    rows = [codes[i * width:(i + 1) * width] for i in range(height)]
    return Puzzle(width, height, rows)


def read_puzzle(path):
    with open(path, encoding="ascii") as f:
        return parse_puzzle(f.read())


def format_puzzle(puzzle):
    lines = [f"{puzzle.width} {puzzle.height}"]
    lines += [" ".join(str(v) for v in row) for row in puzzle.rows]
    return "\n".join(lines) + "\n"


def parse_bulbs(text):
    """'r,c r,c ...' (from 1) -> set of (r, c)."""
    lights = set()
    for token in text.split():
        r, c = token.split(",")
        lights.add((int(r), int(c)))
    return lights


def read_bulbs(path):
    with open(path, encoding="ascii") as f:
        return parse_bulbs(f.read())


# ---------------------------------------------------------------- checker

RAYS = ((-1, 0), (0, 1), (1, 0), (0, -1))


def check_solution(puzzle, lights):
    """Return a list of faults; empty when `lights` solves `puzzle`."""
    faults = []
    lights = set(lights)
    for r, c in sorted(lights):
        if is_wall(puzzle.code(r, c)):
            faults.append(f"light on a wall or outside the grid at {r},{c}")
    lit = set()
    for r, c in sorted(lights):
        if is_wall(puzzle.code(r, c)):
            continue
        lit.add((r, c))
        for dr, dc in RAYS:
            rr, cc = r + dr, c + dc
            while not is_wall(puzzle.code(rr, cc)):
                if (rr, cc) in lights and (rr, cc) > (r, c):
                    faults.append(f"lights at {r},{c} and {rr},{cc} see each other")
                lit.add((rr, cc))
                rr, cc = rr + dr, cc + dc
    for r in range(1, puzzle.height + 1):
        for c in range(1, puzzle.width + 1):
            v = puzzle.code(r, c)
            if v <= 4:
                n = sum((r + dr, c + dc) in lights for dr, dc in RAYS)
                if n != v:
                    faults.append(f"wall {v} at {r},{c} has {n} lights beside it")
            elif v == LIGHT and (r, c) not in lights:
                faults.append(f"given light at {r},{c} missing")
            elif v == NO_LIGHT and (r, c) in lights:
                faults.append(f"light on a no-light cell at {r},{c}")
            elif not is_wall(v) and (r, c) not in lit:
                faults.append(f"open cell {r},{c} is dark")
    return faults


# ---------------------------------------------------------------- program output

OUTPUT_ENCODING = "cp932"
BEFORE = "解答前:"
AFTER = "解答後:"
UNSOLVED = "※解けませんでした。"
TIME_RE = re.compile(r"演算時間:([^\[]*)\[s\]\Z")

GLYPH_CODE = {"０": 0, "１": 1, "２": 2, "３": 3, "４": 4, "■": 5,
              "○": 6, "＋": 7, "×": 8, "\u3000": 9}


@dataclass
class Answer:
    solved: bool
    grid: list | None  # rows of codes read from the solution box
    seconds: float | None  # the program's own solving time


class OutputError(ValueError):
    pass


def _read_box(lines, start, what):
    """Rows of codes from a box drawn at lines[start:]; returns (rows, next)."""
    if start >= len(lines) or not (lines[start].startswith("┌") and lines[start].endswith("┐")):
        raise OutputError(f"{what}: no top edge")
    width = len(lines[start]) - 2
    if lines[start] != "┌" + "─" * width + "┐":
        raise OutputError(f"{what}: broken top edge")
    rows = []
    i = start + 1
    while i < len(lines) and lines[i].startswith("│"):
        line = lines[i]
        if len(line) != width + 2 or not line.endswith("│"):
            raise OutputError(f"{what}: row {len(rows) + 1} is not {width} cells wide")
        try:
            rows.append([GLYPH_CODE[g] for g in line[1:-1]])
        except KeyError as e:
            raise OutputError(f"{what}: unknown glyph {e} in row {len(rows) + 1}") from None
        i += 1
    if i >= len(lines) or lines[i] != "└" + "─" * width + "┘":
        raise OutputError(f"{what}: no bottom edge")
    return rows, i + 1


def parse_output(data):
    """Read the program's standard output (bytes). Raises OutputError."""
    try:
        text = data.decode(OUTPUT_ENCODING)
    except UnicodeDecodeError as e:
        raise OutputError(f"not Shift-JIS: {e}") from None
    text = text.replace("\r\n", "\n")
    m = TIME_RE.search(text)
    if not m:
        raise OutputError("no timing line at the end")
    try:
        seconds = float(m.group(1))
    except ValueError:
        raise OutputError(f"timing line holds no number: {m.group(1)!r}") from None
    lines = text[:m.start()].split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines or lines[0] != BEFORE:
        raise OutputError("does not start with the puzzle heading")
    _, i = _read_box(lines, 1, "puzzle box")
    if i >= len(lines) or lines[i] != AFTER:
        raise OutputError("no solution heading after the puzzle box")
    if lines[i + 1:] == [UNSOLVED]:
        return Answer(False, None, seconds)
    grid, j = _read_box(lines, i + 1, "solution box")
    if j != len(lines):
        raise OutputError("text between the solution box and the timing line")
    return Answer(True, grid, seconds)


COUNTER_NAMES = ("trial_sweeps", "lookaheads", "rule_sweep_passes", "search_nodes",
                 "max_depth", "decisions", "conflicts", "learned", "propagations",
                 "peak_trail", "deleted", "deduction_lookaheads", "deduction_propagations")
_COUNTERS_RE = re.compile(r"akari-counters((?: [a-z_]+=[0-9]+)+)\n?")


def parse_counters(data):
    """Read the benchmark build's standard error (bytes): exactly one line

        akari-counters trial_sweeps=N lookaheads=N ... deduction_propagations=N

    with the names of COUNTER_NAMES in that order, and nothing else. Returns {name: int}. Raises OutputError.
    """
    try:
        text = data.decode("ascii")
    except UnicodeDecodeError:
        raise OutputError(f"standard error is not the counters line: {data[:80]!r}") from None
    m = _COUNTERS_RE.fullmatch(text)
    if not m:
        raise OutputError(f"standard error is not the counters line: {data[:80]!r}")
    pairs = [item.split("=") for item in m.group(1).split()]
    names = tuple(name for name, _ in pairs)
    if names != COUNTER_NAMES:
        raise OutputError(f"counters line names {' '.join(names)}, "
                          f"expected {' '.join(COUNTER_NAMES)}")
    return {name: int(value) for name, value in pairs}


def grid_lights(puzzle, grid):
    """Lights of a solution grid, after checking that it fits the puzzle.

    Raises OutputError when the grid's size or walls differ from the puzzle's
    or an open cell is neither a light nor lit.
    """
    if len(grid) != puzzle.height or any(len(row) != puzzle.width for row in grid):
        raise OutputError("solution box is not the puzzle's size")
    lights = set()
    for r, row in enumerate(grid, 1):
        for c, v in enumerate(row, 1):
            given = puzzle.code(r, c)
            if is_wall(given) or is_wall(v):
                if v != given:
                    raise OutputError(f"cell {r},{c} shows {v} for wall {given}")
            elif v == LIGHT:
                lights.add((r, c))
            elif v != 7:
                raise OutputError(f"open cell {r},{c} left as {v} in the solution")
    return lights


def verify(puzzle, lights, bulbs=None):
    """Faults of an answer: against the published lights when given, else checked."""
    if bulbs is not None:
        if lights == bulbs:
            return []
        extra = sorted(lights - bulbs)[:5]
        missing = sorted(bulbs - lights)[:5]
        faults = [f"differs from the published answer: extra {extra}, missing {missing}"]
        faults += check_solution(puzzle, lights)[:5]
        return faults
    return check_solution(puzzle, lights)


# ---------------------------------------------------------------- ASP facts

def asp_facts(puzzle):
    """Facts for akari.lp: open(R,C), clue(R,C,N), and given lights or marks."""
    out = []
    for r, row in enumerate(puzzle.rows, 1):
        for c, v in enumerate(row, 1):
            if v <= 4:
                out.append(f"clue({r},{c},{v}).")
            elif v > WALL:
                out.append(f"open({r},{c}).")
                if v == LIGHT:
                    out.append(f"given_light({r},{c}).")
                elif v == NO_LIGHT:
                    out.append(f"given_dark({r},{c}).")
    return "\n".join(out) + "\n"


LIGHT_ATOM = re.compile(r"\blight\((\d+),(\d+)\)")


def parse_clingo(text):
    """(satisfiable, lights of the first model) from clingo's text output."""
    if "UNSATISFIABLE" in text:
        return False, None
    m = re.search(r"^Answer: 1\n(.*)$", text, re.M)
    if not m or "SATISFIABLE" not in text:
        return None, None
    return True, {(int(r), int(c)) for r, c in LIGHT_ATOM.findall(m.group(1))}


MODELS_RE = re.compile(r"^Models\s*:\s*([0-9]+)(\+?)\s*$", re.M)


def parse_clingo_models(text):
    """(models, exhausted) from clingo's summary: "Models : 12" or "Models : 12+".

    exhausted is False with the "+": clingo stopped at its model limit
    before it had searched everything. None when there is no summary."""
    m = MODELS_RE.search(text)
    if not m:
        return None
    return int(m.group(1)), not m.group(2)


def parse_clingo_last(text):
    """Lights of the last model clingo printed (with --quiet=1 and
    --enum-mode=brave or cautious: the consequences); None when it printed
    none (unsatisfiable, or cut off)."""
    found = None
    for m in re.finditer(r"^Answer: [0-9]+\n(.*)$", text, re.M):
        found = m.group(1)
    if found is None:
        return None
    return {(int(r), int(c)) for r, c in LIGHT_ATOM.findall(found)}


# ---------------------------------------------------------------- CNF

def cnf_encoding(puzzle, pairwise_max=6):
    """The puzzle as CNF: (cells, number of variables, clauses).

    Variable i (from 1) up to len(cells) is "a light on cells[i - 1]", the
    open cells in row-major order, (r, c) from 1; any further variables are
    auxiliary. clauses is an iterator of lists of nonzero literals:
      - at most one light per row run and per column run: every pair of its
        cells when the run has at most pairwise_max cells, else a sequential
        counter (one auxiliary variable per cell but the last);
      - every open cell has a light in its row run or its column run; a run
        of more than pairwise_max cells stands in that clause as one
        auxiliary variable, "this run holds a light", which holds exactly
        when one of its cells is a light (so the clauses stay linear in the
        cells: listing both runs' cells in every cell's clause would make an
        open n x n board n^2 clauses of 2n - 1 literals);
      - every numbered wall n with k open neighbours: no n + 1 of them all
        lights and no k - n + 1 of them all dark (at most 4 choose 2 = 6
        clauses per wall; the empty clause when n > k);
      - a given light (code 6) is a light, a given no-light cell (8) is not.
    """
    w, h = puzzle.width, puzzle.height
    var = {}
    cells = []
    for r in range(1, h + 1):
        row = puzzle.rows[r - 1]
        for c in range(1, w + 1):
            if not is_wall(row[c - 1]):
                cells.append((r, c))
                var[r, c] = len(cells)
    runs = []
    row_run = [0] * (len(cells) + 1)  # variable -> index into runs
    col_run = [0] * (len(cells) + 1)
    for across, of in ((True, row_run), (False, col_run)):
        outer, inner = (h, w) if across else (w, h)
        for i in range(1, outer + 1):
            run = []
            for j in range(1, inner + 2):
                v = var.get((i, j) if across else (j, i)) if j <= inner else None
                if v:
                    run.append(v)
                    of[v] = len(runs)
                elif run:
                    runs.append(run)
                    run = []
    long_runs = [i for i, run in enumerate(runs) if len(run) > pairwise_max]
    counters = sum(len(runs[i]) - 1 for i in long_runs)
    lit = {i: len(cells) + counters + k for k, i in enumerate(long_runs, 1)}  # run -> its variable
    nvars = len(cells) + counters + len(long_runs)

    def clauses():
        aux = len(cells)
        for run in runs:
            n = len(run)
            if n <= pairwise_max:
                for a in range(n):
                    for b in range(a + 1, n):
                        yield [-run[a], -run[b]]
                continue
            # s_j: a light among run[0..j]
            s = list(range(aux + 1, aux + n))
            aux += n - 1
            yield [-run[0], s[0]]
            for j in range(1, n - 1):
                yield [-run[j], s[j]]
                yield [-s[j - 1], s[j]]
                yield [-run[j], -s[j - 1]]
            yield [-run[n - 1], -s[n - 2]]
        for i, has in lit.items():
            yield [-has] + runs[i]
            for v in runs[i]:
                yield [-v, has]
        for v in range(1, len(cells) + 1):
            across = [lit[row_run[v]]] if row_run[v] in lit else runs[row_run[v]]
            down = [lit[col_run[v]]] if col_run[v] in lit else runs[col_run[v]]
            yield across + [u for u in down if u not in across]  # v once
        for (r, c), v in var.items():
            code = puzzle.rows[r - 1][c - 1]
            if code == LIGHT:
                yield [v]
            elif code == NO_LIGHT:
                yield [-v]
        for r in range(1, h + 1):
            for c in range(1, w + 1):
                n = puzzle.rows[r - 1][c - 1]
                if n > 4:
                    continue
                near = [var[p] for p in ((r - 1, c), (r, c + 1), (r + 1, c), (r, c - 1))
                        if p in var]
                if n > len(near):
                    yield []
                    continue
                for group in itertools.combinations(near, n + 1):
                    yield [-v for v in group]
                for group in itertools.combinations(near, len(near) - n + 1):
                    yield list(group)

    return cells, nvars, clauses()


def compare_row_major(a, b):
    """-1, 0 or 1 as light set a is less than, equal to or greater than b when
    both are read in row-major order with a light above none: the first cell,
    row by row, that is a light in one and not in the other decides."""
    diff = set(a) ^ set(b)
    if not diff:
        return 0
    return 1 if min(diff) in a else -1


def greater_clauses(cells, lights, first_var):
    """Clauses that, added to cnf_encoding's, hold exactly for the light sets
    greater than `lights` (compare_row_major). Returns (clauses, number of
    the last variable used).

    Over cnf_encoding's cell variables (variable i is cells[i - 1]), with
    auxiliary variables from first_var on: p_i, "cells 1 to i are as in
    `lights`", and for each cell i that `lights` leaves dark, g_i, "cells 1
    to i - 1 are as in `lights` and cell i holds a light"; one of the g_i must
    hold. No solution satisfies them when `lights` is the greatest solution.
    """
    n = len(cells)
    p = [0] * (n + 1)  # p[i]: variable of p_i; p[0] stands for true
    var = first_var - 1
    clauses = []
    for i in range(1, n):
        var += 1
        p[i] = var
        clauses.append([-var, i if cells[i - 1] in lights else -i])
        if i > 1:
            clauses.append([-var, p[i - 1]])
    some = []
    for i in range(1, n + 1):
        if cells[i - 1] in lights:
            continue
        var += 1
        some.append(var)
        clauses.append([-var, i])
        if i > 1:
            clauses.append([-var, p[i - 1]])
    clauses.append(some)
    return clauses, var


def write_dimacs(path, nvars, clauses):
    """Write clauses in DIMACS form; returns their number."""
    count = 0
    body = path + ".body"
    with open(body, "w", encoding="ascii") as f:
        chunk = []
        for clause in clauses:
            chunk.append(" ".join(map(str, clause)) + " 0\n" if clause else "0\n")
            count += 1
            if len(chunk) >= 65536:
                f.write("".join(chunk))
                chunk = []
        f.write("".join(chunk))
    with open(path, "w", encoding="ascii") as out, open(body, encoding="ascii") as f:
        out.write(f"p cnf {nvars} {count}\n")
        shutil.copyfileobj(f, out, 1 << 20)
    os.remove(body)
    return count


def parse_dimacs_model(text, cells):
    """(satisfiable, lights) from a SAT solver's 's' and 'v' lines.

    satisfiable is None when there is no verdict line."""
    verdict = None
    lights = set()
    for line in text.splitlines():
        if line.startswith("s "):
            verdict = line[2:].strip()
        elif line.startswith("v "):
            for lit in line[2:].split():
                v = int(lit)
                if 0 < v <= len(cells):
                    lights.add(cells[v - 1])
    if verdict == "SATISFIABLE":
        return True, lights
    if verdict == "UNSATISFIABLE":
        return False, None
    return None, None
