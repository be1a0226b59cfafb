#!/usr/bin/env python3
"""Tests of the benchmark tools: python3 -m unittest discover -s bench"""

import os
import random
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tools"))
import gen_pairs  # noqa: E402
import gen_puzzles  # noqa: E402
import puzzles as pz  # noqa: E402

CLINGO = shutil.which("clingo")
CADICAL = shutil.which("cadical")

# 4x3 with exactly one solution (found by trying every light set).
SMALL = pz.parse_puzzle("""4 3
9 1 9 9
9 9 5 9
5 9 9 2
""")
SMALL_LIGHTS = {(1, 3), (2, 1), (2, 4), (3, 3)}


class CheckerTest(unittest.TestCase):
    def test_accepts_a_solution(self):
        self.assertEqual(pz.check_solution(SMALL, SMALL_LIGHTS), [])

    def test_finds_each_kind_of_fault(self):
        cases = {
            "1,1 is dark": SMALL_LIGHTS - {(2, 1)},
            "see each other": SMALL_LIGHTS | {(1, 4)},
            "wall 2 at 3,4 has 1 lights": SMALL_LIGHTS - {(3, 3)} | {(3, 2)},
            "on a wall": SMALL_LIGHTS | {(2, 3)},
        }
        for word, lights in cases.items():
            with self.subTest(word):
                faults = " / ".join(pz.check_solution(SMALL, lights))
                self.assertIn(word, faults)

    def test_lights_in_one_row_segment_see_each_other(self):
        p = pz.parse_puzzle("3 1 9 9 9")
        self.assertIn("see each other", " ".join(pz.check_solution(p, {(1, 1), (1, 3)})))
        p = pz.parse_puzzle("3 1 9 5 9")
        self.assertEqual(pz.check_solution(p, {(1, 1), (1, 3)}), [])

    def test_published_answer_must_match_exactly(self):
        self.assertEqual(pz.verify(SMALL, SMALL_LIGHTS, SMALL_LIGHTS), [])
        self.assertTrue(pz.verify(SMALL, SMALL_LIGHTS, SMALL_LIGHTS - {(2, 1)}))

    def test_width_comes_first(self):
        p = pz.parse_puzzle("3 2\n1 2 3\n4 5 9 trailing text")
        self.assertEqual((p.width, p.height), (3, 2))
        self.assertEqual(p.code(2, 1), 4)


def sjis(s):
    return s.encode("cp932")


class OutputTest(unittest.TestCase):
    # The 1x1 run, byte for byte: heading, box, heading, box, timing line.
    ONE_BY_ONE = bytes.fromhex(
        "89F0939A914F3A0A" "84A1849F84A20A" "84A0814084A00A" "84A4849F84A30A"
        "89F0939A8CE33A0A" "84A1849F84A20A" "84A0819B84A00A" "84A4849F84A30A"
        "89898E5A8E9E8AD43A") + b"4.2e-005[s]"

    def test_reads_a_solved_run(self):
        answer = pz.parse_output(self.ONE_BY_ONE)
        self.assertTrue(answer.solved)
        self.assertEqual(answer.grid, [[pz.LIGHT]])
        self.assertEqual(answer.seconds, 4.2e-5)

    def test_reads_an_unsolved_run_with_crlf(self):
        out = sjis("解答前:\r\n┌───┐\r\n│０\u3000０│\r\n└───┘\r\n"
                   "解答後:\r\n※解けませんでした。\r\n演算時間:0[s]")
        answer = pz.parse_output(out)
        self.assertFalse(answer.solved)
        self.assertEqual(answer.seconds, 0.0)

    def test_rejects_damaged_output(self):
        good = self.ONE_BY_ONE
        for name, data in {
            "no timing line": good[:good.rfind(b"\x89\x89")],
            "line end after timing": good + b"\n",
            "short row": good.replace(bytes.fromhex("84A0819B84A0"), bytes.fromhex("84A084A0")),
            "unknown glyph": good.replace(bytes.fromhex("819B"), sjis("Ａ")),
        }.items():
            with self.subTest(name), self.assertRaises(pz.OutputError):
                pz.parse_output(data)

    def test_solution_grid_must_fit_the_puzzle(self):
        grid = [[7, 1, 6, 7], [6, 7, 5, 6], [5, 7, 6, 2]]
        self.assertEqual(pz.grid_lights(SMALL, grid), SMALL_LIGHTS)
        for bad in ([[7, 1, 6, 7], [6, 7, 5, 6], [5, 7, 6, 3]],   # clue changed
                    [[7, 1, 6, 9], [6, 7, 5, 6], [5, 7, 6, 2]],   # cell left undecided
                    [[7, 1, 6, 7], [6, 7, 5, 6]]):                # a row short
            with self.assertRaises(pz.OutputError):
                pz.grid_lights(SMALL, bad)


class CountersTest(unittest.TestCase):
    LINE = (b"akari-counters trial_sweeps=3 lookaheads=120 rule_sweep_passes=45 "
            b"search_nodes=0 max_depth=0 decisions=17 conflicts=4 learned=4 propagations=900 "
            b"peak_trail=310 deleted=0 deduction_lookaheads=88 deduction_propagations=1200\n")

    def test_reads_the_one_line(self):
        self.assertEqual(pz.parse_counters(self.LINE),
                         {"trial_sweeps": 3, "lookaheads": 120, "rule_sweep_passes": 45,
                          "search_nodes": 0, "max_depth": 0, "decisions": 17, "conflicts": 4,
                          "learned": 4, "propagations": 900, "peak_trail": 310, "deleted": 0,
                          "deduction_lookaheads": 88, "deduction_propagations": 1200})
        self.assertEqual(pz.parse_counters(self.LINE.rstrip(b"\n"))["lookaheads"], 120)

    def test_anything_else_on_standard_error_is_a_fault(self):
        line = self.LINE
        for name, data in {
            "nothing": b"",
            "a line before": b"warning: x\n" + line,
            "a line after": line + b"done\n",
            "the line twice": line + line,
            "a counter missing": line.replace(b" max_depth=0", b""),
            "an unknown counter": line.replace(b"max_depth", b"max_width"),
            "counters reordered": line.replace(b"trial_sweeps=3 lookaheads=120",
                                               b"lookaheads=120 trial_sweeps=3"),
            "a negative count": line.replace(b"=45", b"=-45"),
            "not a number": line.replace(b"=45", b"=4.5"),
            "a blank line after": line + b"\n",
            "carriage return": line.replace(b"\n", b"\r\n"),
            "not ASCII": line.replace(b"=3", b"=\xef\xbc\x93"),
        }.items():
            with self.subTest(name), self.assertRaises(pz.OutputError):
                pz.parse_counters(data)


class GeneratorTest(unittest.TestCase):
    def test_generating_lights_solve_the_puzzle(self):
        for seed, (w, h), density, ratio in [(1, (10, 10), 0.2, 0.5), (2, (37, 12), 0.0, 1.0),
                                             (3, (25, 25), 0.5, 1.0), (4, (1, 30), 0.3, 0.3)]:
            rows, lights = gen_puzzles.generate(w, h, density, ratio, random.Random(seed))
            p = pz.parse_puzzle(gen_puzzles.puzzle_text(w, h, rows))
            ones = {(r + 1, c + 1) for r, c in lights}
            with self.subTest(seed=seed):
                self.assertEqual(pz.check_solution(p, ones), [])

    def test_same_seed_same_files(self):
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            for d, count in ((a, 2), (b, 3)):
                gen_puzzles.main(["--width", "12", "--height", "7", "--seed", "5",
                                  "--count", str(count), "--out", d])
            name = "gen-s5-12x7-002.txt"
            with open(os.path.join(a, name)) as fa, open(os.path.join(b, name)) as fb:
                self.assertEqual(fa.read(), fb.read())


class PairsTest(unittest.TestCase):
    def test_is_the_nesting_fixture(self):
        with tempfile.TemporaryDirectory() as tmp:
            gen_pairs.main(["--pairs", "2013", "--per-row", "33", "--out", tmp])
            with open(os.path.join(tmp, "pairs-2013.txt")) as f:
                made = f.read().split()
        with open(os.path.join(ROOT, "tests", "app", "data", "deep-search.txt")) as f:
            self.assertEqual(made, f.read().split())

    def test_runs_are_independent(self):
        # Every run holds one light on either cell, whatever the others do:
        # 2^N solutions, also when the last row is only partly filled.
        for pairs, per_row in ((5, 2), (4, 4), (1, 0)):
            rows = gen_pairs.pairs_rows(pairs, per_row or 1)
            p = pz.Puzzle(len(rows[0]), len(rows), rows)
            with self.subTest(pairs=pairs, per_row=per_row):
                self.assertEqual(len(brute_force_solutions(p)), 2 ** pairs)


def open_cells(puzzle):
    return [(r, c) for r in range(1, puzzle.height + 1) for c in range(1, puzzle.width + 1)
            if not pz.is_wall(puzzle.code(r, c))]


def brute_force_solutions(puzzle):
    """Every light set that passes the checker (small puzzles only)."""
    cells = open_cells(puzzle)
    found = []
    for mask in range(1 << len(cells)):
        lights = {cell for i, cell in enumerate(cells) if mask >> i & 1}
        if not pz.check_solution(puzzle, lights):
            found.append(lights)
    return found


def satisfiable(clauses, value):
    """Plain DPLL over the variables that `value` (var -> bool) leaves free."""
    value = dict(value)
    while True:
        unit = None
        for clause in clauses:
            free = [lit for lit in clause if abs(lit) not in value]
            if any(value.get(abs(lit)) == (lit > 0) for lit in clause):
                continue
            if not free:
                return False
            if len(free) == 1:
                unit = free[0]
                break
        if unit is None:
            break
        value[abs(unit)] = unit > 0
    free = {abs(lit) for clause in clauses for lit in clause} - value.keys()
    if not free:
        return True
    v = min(free)
    return any(satisfiable(clauses, {**value, v: b}) for b in (True, False))


class CnfTest(unittest.TestCase):
    def random_puzzles(self):
        """Small puzzles of every code the encoding reads, runs of all lengths."""
        rng = random.Random(7)
        yield SMALL
        yield pz.parse_puzzle("8 1 9 9 9 9 9 9 9 9")   # one run of 8: the counter
        yield pz.parse_puzzle("3 1 0 9 0")             # no solution
        yield pz.parse_puzzle("2 2 9 9 9 3")           # a 3 with two neighbours
        for _ in range(40):
            w, h = rng.randint(1, 5), rng.randint(1, 4)
            codes = [rng.choice([9, 9, 9, 9, 9, 5, 0, 1, 2, 3, 4, 6, 8]) for _ in range(w * h)]
            yield pz.Puzzle(w, h, [codes[i * w:(i + 1) * w] for i in range(h)])

    def test_models_are_the_solutions(self):
        # Against a brute force over light sets, with pairwise and with
        # sequential-counter runs: a cell assignment extends to a model
        # exactly when its lights solve the puzzle.
        for i, p in enumerate(self.random_puzzles()):
            solutions = brute_force_solutions(p)
            cells = open_cells(p)
            for pairwise_max in (1, 6):
                got_cells, nvars, clauses = pz.cnf_encoding(p, pairwise_max)
                clauses = list(clauses)
                self.assertEqual(got_cells, cells)
                self.assertTrue(all(0 < abs(l) <= nvars for c in clauses for l in c))
                models = []
                for mask in range(1 << len(cells)):
                    value = {v: bool(mask >> (v - 1) & 1) for v in range(1, len(cells) + 1)}
                    if satisfiable(clauses, value):
                        models.append({cells[v - 1] for v, b in value.items() if b})
                with self.subTest(puzzle=i, pairwise_max=pairwise_max):
                    self.assertCountEqual(models, solutions)

    def test_wall_clauses_stay_small(self):
        # A 2 with four open neighbours: four "not all three lit" and four
        # "not all three dark" clauses, nothing larger than the neighbours.
        p = pz.parse_puzzle("3 3 9 9 9 9 2 9 9 9 9")
        _, _, clauses = pz.cnf_encoding(p)
        near = {2, 4, 5, 7}
        wall = [c for c in clauses if set(map(abs, c)) <= near and len(c) == 3]
        self.assertEqual(len(wall), 8)

    def test_dimacs_round_trip(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "p.cnf")
            n = pz.write_dimacs(path, 3, iter([[1, -2], [], [3]]))
            with open(path) as f:
                self.assertEqual(f.read(), "p cnf 3 3\n1 -2 0\n0\n3 0\n")
        self.assertEqual(n, 3)
        cells = [(1, 1), (1, 3)]
        for text, expected in {
            "s SATISFIABLE\nv -1 2\nv 3 0\n": (True, {(1, 3)}),
            "c x\ns UNSATISFIABLE\n": (False, None),
            "v 1 2 0\n": (None, None),
        }.items():
            with self.subTest(text=text):
                self.assertEqual(pz.parse_dimacs_model(text, cells), expected)


@unittest.skipUnless(CADICAL, "cadical is not installed")
class CadicalTest(unittest.TestCase):
    def solve(self, puzzle, tmp):
        cells, nvars, clauses = pz.cnf_encoding(puzzle)
        path = os.path.join(tmp, "p.cnf")
        pz.write_dimacs(path, nvars, clauses)
        out = subprocess.run([CADICAL, "-q", path], capture_output=True, text=True).stdout
        return pz.parse_dimacs_model(out, cells)

    def test_models_pass_the_checker(self):
        with tempfile.TemporaryDirectory() as tmp:
            for seed in range(3):
                rows, _ = gen_puzzles.generate(40, 30, 0.2, 0.15, random.Random(seed))
                p = pz.parse_puzzle(gen_puzzles.puzzle_text(40, 30, rows))
                solved, lights = self.solve(p, tmp)
                with self.subTest(seed=seed):
                    self.assertTrue(solved)
                    self.assertEqual(pz.check_solution(p, lights), [])
            self.assertEqual(self.solve(SMALL, tmp), (True, SMALL_LIGHTS))
            self.assertEqual(self.solve(pz.parse_puzzle("3 1 0 9 0"), tmp), (False, None))


def clingo_solve(puzzle, tmp):
    facts = os.path.join(tmp, "facts.lp")
    with open(facts, "w") as f:
        f.write(pz.asp_facts(puzzle))
    out = subprocess.run([CLINGO, os.path.join(HERE, "akari.lp"), facts, "0"],
                         capture_output=True, text=True).stdout
    return out


@unittest.skipUnless(CLINGO, "clingo is not installed")
class EncodingTest(unittest.TestCase):
    def test_models_pass_the_checker(self):
        with tempfile.TemporaryDirectory() as tmp:
            for seed in range(4):
                rows, _ = gen_puzzles.generate(15, 11, 0.25, 0.7, random.Random(seed))
                p = pz.parse_puzzle(gen_puzzles.puzzle_text(15, 11, rows))
                solved, lights = pz.parse_clingo(clingo_solve(p, tmp))
                with self.subTest(seed=seed):
                    self.assertTrue(solved)
                    self.assertEqual(pz.check_solution(p, lights), [])

    def test_small_puzzle_has_exactly_its_one_solution(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = clingo_solve(SMALL, tmp)
        self.assertIn("Models       : 1\n", out)
        self.assertEqual(pz.parse_clingo(out), (True, SMALL_LIGHTS))

    def test_unsolvable_puzzle(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = clingo_solve(pz.parse_puzzle("3 1 0 9 0"), tmp)
        self.assertEqual(pz.parse_clingo(out), (False, None))


# A stand-in for the program: prints the published answer, damaged on request.
STUB = textwrap.dedent("""\
    #!{python}
    import sys
    sys.path.insert(0, {here!r})
    import puzzles as pz
    p = pz.read_puzzle(sys.argv[1])
    lights = pz.read_bulbs(sys.argv[1][:-4] + ".bulbs")
    if {damage!r} == "drop":
        lights.pop()
    if {counts!r}:
        sys.stderr.write({counts!r})
    glyph = "０１２３４■"
    def box(cells):
        return ("┌" + "─" * p.width + "┐\\n" + "".join("│" + "".join(row) + "│\\n" for row in cells)
                + "└" + "─" * p.width + "┘\\n")
    before = [[glyph[v] if v <= 5 else "\\u3000" for v in row] for row in p.rows]
    after = [[glyph[v] if v <= 5 else "○" if (r, c) in lights else "＋"
              for c, v in enumerate(row, 1)] for r, row in enumerate(p.rows, 1)]
    text = "解答前:\\n" + box(before) + "解答後:\\n" + box(after) + "演算時間:1.5e-005[s]"
    sys.stdout.buffer.write(text.encode("cp932"))
    """)


class HarnessTest(unittest.TestCase):
    def run_harness(self, damage, counting=None):
        """counting: what the benchmark build stand-in writes to standard error."""
        with tempfile.TemporaryDirectory() as tmp:
            corpus = os.path.join(tmp, "corpus")
            os.mkdir(corpus)
            with open(os.path.join(corpus, "small.txt"), "w") as f:
                f.write(pz.format_puzzle(SMALL))
            with open(os.path.join(corpus, "small.bulbs"), "w") as f:
                f.write(" ".join(f"{r},{c}" for r, c in sorted(SMALL_LIGHTS)))
            stub = os.path.join(tmp, "akari")
            argv = [sys.executable, os.path.join(HERE, "run_bench.py"),
                    "--akari", stub, "--reps", "2", "--warmup", "0", corpus]
            stubs = {stub: (damage, ""), stub + "-counting": ("none", counting)}
            for path, (how, counts) in stubs.items():
                with open(path, "w", encoding="utf-8") as f:
                    f.write(STUB.format(python=sys.executable, here=HERE, damage=how,
                                        counts=counts))
                os.chmod(path, 0o755)
            if counting is not None:
                argv[2:2] = ["--counters", stub + "-counting"]
            return subprocess.run(argv, capture_output=True, text=True)

    def test_right_answers_pass(self):
        r = self.run_harness("none")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertRegex(r.stdout, r"\| up to 10 \| 1 \| .* µs \|")  # the printed 15 µs

    def test_wrong_answer_fails_loudly(self):
        r = self.run_harness("drop")
        self.assertEqual(r.returncode, 1)
        self.assertIn("FAULT akari", r.stderr)
        self.assertIn("differs from the published answer", r.stdout)

    def test_counters_come_from_the_benchmark_build(self):
        line = ("akari-counters trial_sweeps=2 lookaheads=31 rule_sweep_passes=7 "
                "search_nodes=5 max_depth=4 decisions=6 conflicts=3 learned=2 propagations=40 "
                "peak_trail=12 deleted=1 deduction_lookaheads=9 deduction_propagations=30\n")
        r = self.run_harness("none", counting=line)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertRegex(r.stdout, r"\| up to 10 \| 1 \| .* \| 6 \| 3 \| 2 \| 40 \| 12 \| 9 \|")
        r = self.run_harness("none", counting="debug: here\n" + line)
        self.assertEqual(r.returncode, 1)
        self.assertIn("FAULT akari", r.stderr)
        self.assertIn("not the counters line", r.stdout)


if __name__ == "__main__":
    unittest.main()
