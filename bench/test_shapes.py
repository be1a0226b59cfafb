#!/usr/bin/env python3
"""Tests of the shape generator, the shape and counting benchmarks and their
readers: python3 -m unittest discover -s bench"""

import hashlib
import itertools
import json
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tools"))
import gen_shapes  # noqa: E402
import puzzles as pz  # noqa: E402
import run_bench as rb  # noqa: E402
import run_counting  # noqa: E402
import run_shapes  # noqa: E402
from test_bench import brute_force_solutions, satisfiable  # noqa: E402

CLINGO = shutil.which("clingo")
CADICAL = shutil.which("cadical")
SHAPES = ("open", "sparse", "lattice3", "lattice2", "lattice5", "corridors", "few")


def board(shape, width, height, seed=1, **options):
    rng = gen_shapes.Random(f"test/{shape}/{seed}/{width}x{height}")
    rows, lights = gen_shapes.generate(shape, width, height, rng, **options)
    return pz.Puzzle(width, height, rows), {(r + 1, c + 1) for r, c in lights}


class RandomTest(unittest.TestCase):
    def test_is_splitmix64(self):
        # The published first outputs of SplitMix64 from state 0.
        rng = gen_shapes.Random("")
        rng.state = 0
        self.assertEqual([rng.next() for _ in range(3)],
                         [0xE220A8397B1DCDAF, 0x6E789E6AA1B965F4, 0x06C45D188009454F])

    def test_below_covers_its_range_only(self):
        rng = gen_shapes.Random("below")
        for n in (1, 2, 3, 7):
            self.assertEqual({rng.below(n) for _ in range(200)}, set(range(n)))


class ShapeTest(unittest.TestCase):
    def test_walls_stand_where_the_shape_puts_them(self):
        for shape, (w, h) in itertools.product(SHAPES, [(23, 17), (1, 9), (8, 1), (2, 2)]):
            p, _ = board(shape, w, h)
            wall = [[pz.is_wall(p.code(r, c)) for c in range(1, w + 1)] for r in range(1, h + 1)]
            with self.subTest(shape=shape, size=(w, h)):
                gap = gen_shapes.lattice_gap(shape)
                if shape == "open":
                    self.assertFalse(any(map(any, wall)))
                elif gap:
                    lattice = [[r % gap == 0 and c % gap == 0 for c in range(1, w + 1)]
                               for r in range(1, h + 1)]
                    self.assertEqual(wall, lattice)
                elif shape == "corridors":
                    for r, row in enumerate(wall, 1):
                        self.assertEqual(row.count(False), min(3, w) if r % 3 == 0 else w)

    def test_densities_and_numbered_walls(self):
        # (shape, options, share of cells that are walls, share of walls numbered)
        for shape, options, walls, numbered in [
                ("sparse", {}, 0.015, 0.5), ("few", {}, 0.2, 0.15),
                ("lattice3", {}, 1 / 9, 0.5), ("lattice2", {"clue_ratio": 1.0}, 0.25, 1.0),
                ("corridors", {"clue_ratio": 0.0}, None, 0.0),
                ("sparse", {"wall_density": 0.3, "clue_ratio": 0.2}, 0.3, 0.2)]:
            p, _ = board(shape, 120, 100, **options)
            codes = [v for row in p.rows for v in row]
            n_walls = sum(pz.is_wall(v) for v in codes)
            with self.subTest(shape=shape, options=options):
                if walls is not None:
                    self.assertAlmostEqual(n_walls / len(codes), walls, delta=0.2 * walls)
                self.assertAlmostEqual(sum(v <= 4 for v in codes) / n_walls, numbered, delta=0.05)

    def test_planted_lights_solve_the_board(self):
        for shape, (w, h), seed in itertools.product(SHAPES, [(23, 17), (1, 9), (31, 2)], (1, 2)):
            p, lights = board(shape, w, h, seed, clue_ratio=1.0)
            if not lights:  # no wall to number, nothing planted: plant on its walls
                wall = [[pz.is_wall(v) for v in row] for row in p.rows]
                rng = gen_shapes.Random(shape)
                lights = {(r + 1, c + 1) for r, c in gen_shapes.plant_lights(wall, rng)}
            with self.subTest(shape=shape, size=(w, h), seed=seed):
                self.assertEqual(pz.check_solution(p, lights), [])

    # sha256 of `gen_shapes.py SHAPE --width 23 --height 17` (seed 1): the
    # bytes must not change from one platform or Python to another.
    DIGESTS = {
        "open": "2d113e5df9a57d4562267d33cd9ed5e7e89be93a331762c9a0d39e9d863b7d4e",
        "sparse": "2b51573bf8b5bece7541babac40124d6bdbaf2ca9f7bfd9afb4c70d51c30047d",
        "lattice3": "c087c669be2357317f8d5c984ada2652b3584ae41b5d083a8b303b3b12d26dca",
        "lattice2": "ad317c954eef28c6792cc295dcd0b1ec5b0a182fd668e9aed5e0c494e0673e78",
        "corridors": "8a646d2d5d167c8e92cc9a9e20e1a0e6ec067c636ecb96304e2b98046bdfc2f1",
        "few": "b2004763228cd54fef629dfa54190e91ac1aa45db97896328d099412aba72611",
    }

    def test_same_command_same_bytes(self):
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            for shape, digest in self.DIGESTS.items():
                gen_shapes.main([shape, "--width", "23", "--height", "17", "--out", a])
                with open(os.path.join(a, gen_shapes.file_name(shape, 1, 23, 17, 1)), "rb") as f:
                    with self.subTest(shape=shape):
                        self.assertEqual(hashlib.sha256(f.read()).hexdigest(), digest)
            # A larger count only adds files; another seed, another board.
            for d, count, seed in ((a, 2, 1), (b, 3, 1), (b, 2, 2)):
                gen_shapes.main(["sparse", "--width", "20", "--seed", str(seed),
                                 "--count", str(count), "--out", d])
            read = lambda d, name: open(os.path.join(d, name), "rb").read()  # noqa: E731
            self.assertEqual(read(a, "sparse-s1-20x20-002.txt"), read(b, "sparse-s1-20x20-002.txt"))
            self.assertNotEqual(read(b, "sparse-s1-20x20-002.txt"),
                                read(b, "sparse-s2-20x20-002.txt"))

    def test_rejects_unknown_shapes(self):
        for shape in ("lattice", "lattice1", "hills"):
            with self.subTest(shape=shape), self.assertRaises(SystemExit), \
                    open(os.devnull, "w") as null:
                stderr, sys.stderr = sys.stderr, null
                try:
                    gen_shapes.main([shape, "--out", tempfile.gettempdir()])
                finally:
                    sys.stderr = stderr


def key(lights, cells):
    """The row-major reading of a light set, a light above none."""
    return tuple(cell in lights for cell in cells)


class GreatestTest(unittest.TestCase):
    def test_compare_row_major_is_the_row_major_reading(self):
        cells = [(r, c) for r in range(1, 4) for c in range(1, 4)]
        rng = random.Random(3)
        for _ in range(300):
            a = {cell for cell in cells if rng.random() < 0.4}
            b = {cell for cell in cells if rng.random() < 0.4} if rng.random() < 0.8 else set(a)
            want = (key(a, cells) > key(b, cells)) - (key(a, cells) < key(b, cells))
            self.assertEqual(pz.compare_row_major(a, b), want, (a, b))

    def test_greater_clauses_hold_exactly_for_greater_solutions(self):
        # Against a brute force: with the clauses added, the CNF has a model
        # exactly when some solution is greater than the given one.
        rng = random.Random(11)
        puzzles = [pz.parse_puzzle("3 3 9 9 9 9 9 9 9 9 9"), pz.parse_puzzle("1 1 9"),
                   pz.parse_puzzle("3 2 9 1 9 9 9 9")]
        while len(puzzles) < 12:
            w, h = rng.randint(1, 4), rng.randint(1, 3)
            codes = [rng.choice([9, 9, 9, 9, 5, 0, 1, 2]) for _ in range(w * h)]
            puzzles.append(pz.Puzzle(w, h, [codes[i * w:(i + 1) * w] for i in range(h)]))
        for i, p in enumerate(puzzles):
            solutions = brute_force_solutions(p)
            cells, nvars, clauses = pz.cnf_encoding(p)
            clauses = list(clauses)
            for s in solutions:
                extra, last = pz.greater_clauses(cells, s, nvars + 1)
                self.assertTrue(all(0 < abs(l) <= last for c in extra for l in c))
                greater = any(pz.compare_row_major(t, s) > 0 for t in solutions)
                with self.subTest(puzzle=i, lights=sorted(s)):
                    self.assertEqual(satisfiable(clauses + extra, {}), greater)

    def test_akari_below_a_peer_is_a_fault(self):
        p = pz.parse_puzzle("3 3 9 9 9 9 9 9 9 9 9")
        top, low = {(1, 1), (2, 2), (3, 3)}, {(1, 2), (2, 1), (3, 3)}
        less = [("akari", "answer is less than cadical's solution")]
        for akari, peer, faults in ((top, low, []), (top, top, []), (low, top, less)):
            r = rb.Result("open", "p.txt", p, rb.Measure(solved=True, lights=akari), None,
                          rb.Measure(solved=True, lights=peer), [])
            run_shapes.check_greatest(r, type("Args", (), {"prove_greatest": False})(), None)
            self.assertEqual(r.faults, faults)

    @unittest.skipUnless(CADICAL, "cadical is not installed")
    def test_cadical_proves_only_the_greatest(self):
        # An open 3x3 has the six permutations for solutions; the diagonal
        # from the top left is the greatest.
        p = pz.parse_puzzle("3 3 9 9 9 9 9 9 9 9 9")
        args = type("Args", (), {"cadical": CADICAL, "greatest_timeout": 60})()
        with tempfile.TemporaryDirectory() as tmp:
            for perm in itertools.permutations((1, 2, 3)):
                lights = {(r, c) for r, c in zip((1, 2, 3), perm)}
                verdict = run_shapes.prove_greatest(p, lights, args, tmp)
                with self.subTest(perm=perm):
                    if perm == (1, 2, 3):
                        self.assertEqual(verdict, "proven")
                    else:
                        self.assertTrue(verdict.startswith("FAULT: a greater solution"), verdict)


class CnfSizeTest(unittest.TestCase):
    def test_open_board_stays_linear(self):
        # Long runs stand as one variable in the "lit" clauses: an open n x n
        # board is about 20 literals per cell, not 2n more.
        for n in (10, 40):
            cells, nvars, clauses = pz.cnf_encoding(pz.Puzzle(n, n, [[9] * n] * n))
            literals = sum(len(c) for c in clauses)
            with self.subTest(n=n):
                self.assertLess(literals, 24 * n * n)
                self.assertEqual(nvars, n * n + 2 * n * (n - 1) + 2 * n)


class TableTest(unittest.TestCase):
    def test_growth_exponent(self):
        for args, want in [((1.0, 16.0, 200, 800), "2.0"), ((0.5, 0.5, 200, 400), "0.0"),
                           ((1.0, math.inf, 200, 800), "> 3.0"),  # 64 s or more
                           ((math.inf, math.inf, 200, 800), "–"),
                           ((math.nan, 1.0, 200, 800), "–"), ((1.0, 2.0, 200, 200), "–")]:
            with self.subTest(args=args):
                self.assertEqual(run_shapes.growth(*args, timeout=64.0), want)
        self.assertEqual(run_shapes.growth_sizes([200, 400, 800, 1000]), (200, 800))
        self.assertEqual(run_shapes.growth_sizes([200, 400]), (200, 400))

    def test_ratio_bounds(self):
        for a, b, want in [(2.0, 4.0, "0.50"), (math.inf, 6.0, "> 10.00"),
                           (3.0, math.inf, "< 0.05"), (math.inf, math.inf, "–")]:
            self.assertEqual(run_shapes.fmt_ratio(a, b, 60.0), want)
            self.assertEqual(run_counting.fmt_ratio(a, b, 60.0), want)


def run(stdout, status=0, stderr=b""):
    return rb.Run(0.1, status, 0, False, stdout, stderr)


class ReaderTest(unittest.TestCase):
    def test_clingo_summary(self):
        for text, want in [("SATISFIABLE\n\nModels       : 30\nCalls        : 1\n", (30, True)),
                           ("SATISFIABLE\n\nModels       : 10001+\n", (10001, False)),
                           ("UNSATISFIABLE\n\nModels       : 0\n", (0, True)),
                           ("Solving...\n", None)]:
            self.assertEqual(pz.parse_clingo_models(text), want)

    def test_clingo_last_answer(self):
        text = ("Answer: 1\nlight(1,1) light(2,3)\nAnswer: 2\nlight(1,1)\n"
                "Consequences: [1;1]\nSATISFIABLE\n")
        self.assertEqual(pz.parse_clingo_last(text), {(1, 1)})
        self.assertEqual(pz.parse_clingo_last("Answer: 4\n\nSATISFIABLE\n"), set())
        self.assertIsNone(pz.parse_clingo_last("UNSATISFIABLE\n"))

    def test_akari_check_report(self):
        def report(solutions, exact, cells=()):
            return json.dumps({"solutions": solutions, "exact": exact, "undetermined": cells,
                               "search_nodes": 7, "lights": None}).encode()
        _, _, _, out = run_counting.check_reader(run(report(30, True, [[1, 2]]), 3))
        self.assertEqual(out, (30, True, frozenset({(1, 2)}), 7))
        for name, bad in {"status 0 with several": run(report(30, True), 0),
                          "status 3 with one": run(report(1, True), 3),
                          "status 4 with several": run(report(2, False), 4),
                          "status 1": run(b"", 1, b"akari-check: x: no puzzle\n"),
                          "standard error": run(report(0, True), 4, b"note\n"),
                          "not JSON": run(b"Solutions: none\n", 4),
                          "member missing": run(b'{"solutions": 0}', 4)}.items():
            with self.subTest(name), self.assertRaises(pz.OutputError):
                run_counting.check_reader(bad)

    def test_count_agreement(self):
        # (N, akari-check's (solutions, exact), clingo -n N+1's (models, exhausted), fault?)
        for n, akari, clingo, fault in [
                (100, (30, True), (30, True), False),
                (100, (100, True), (100, True), False),
                (100, (100, False), (101, False), False),
                (100, (100, False), (101, True), False),     # exactly N + 1
                (100, (29, True), (30, True), True),
                (100, (30, False), (30, True), True),
                (100, (100, True), (101, False), True),      # more than N, said exact
                (100, (100, False), (100, True), True),      # exactly N, said more
                (100, (100, False), (50, False), True)]:     # clingo cut short
            with self.subTest(n=n, akari=akari, clingo=clingo):
                self.assertEqual(bool(run_counting.count_faults(n, akari, clingo)), fault)

    def test_undetermined_cells_agreement(self):
        brave, cautious = frozenset({(1, 1), (1, 2), (2, 2)}), frozenset({(2, 2)})
        undetermined = frozenset({(1, 1), (1, 2)})
        self.assertEqual(run_counting.cells_faults(undetermined, brave, cautious), [])
        self.assertEqual(run_counting.cells_faults(frozenset(), cautious, cautious), [])
        for mine in (frozenset({(1, 1)}), frozenset({(1, 1), (1, 2), (2, 2)})):
            self.assertTrue(run_counting.cells_faults(mine, brave, cautious))
        self.assertTrue(run_counting.cells_faults(frozenset(), cautious, brave))


@unittest.skipUnless(CLINGO, "clingo is not installed")
class ClingoConsequencesTest(unittest.TestCase):
    def test_count_and_consequences_of_a_small_puzzle(self):
        # SEVERAL has the solutions found by brute force; the commands are the
        # ones run_counting.py runs.
        several = pz.parse_puzzle("4 3 9 9 9 9 9 5 1 9 9 9 9 9")
        solutions = brute_force_solutions(several)
        want_brave = frozenset().union(*solutions)
        want_cautious = frozenset.intersection(*map(frozenset, solutions))
        with tempfile.TemporaryDirectory() as tmp:
            facts = os.path.join(tmp, "facts.lp")
            with open(facts, "w") as f:
                f.write(pz.asp_facts(several))

            def clingo(*options):
                p = subprocess.run([CLINGO, rb.ENCODING_LP, facts, *options], capture_output=True)
                return rb.Run(0, p.returncode, 0, False, p.stdout, p.stderr)

            n = len(solutions)
            for models, want in ((n + 1, (n, True)), (n - 1, (n - 1, False))):
                _, _, _, out = run_counting.clingo_count_reader(clingo("-q", "-n", str(models)))
                self.assertEqual(out, want)
            got = [run_counting.clingo_consequences_reader(
                       clingo(f"--enum-mode={mode}", "--quiet=1", "0"))[3]
                   for mode in ("brave", "cautious")]
            self.assertEqual(got, [want_brave, want_cautious])
            self.assertGreater(len(want_brave - want_cautious), 0)


if __name__ == "__main__":
    unittest.main()
