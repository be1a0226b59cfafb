#!/usr/bin/env python3
"""Seeded generator of large Light Up boards of a given shape, for benchmarks.

Shapes (rows and columns counted from 1):
  open       no walls at all;
  sparse     each cell a wall with chance --wall-density (default 1.5 %);
  latticeG   a wall wherever row and column are both multiples of G, for any
             G of 2 or more: lattice3, and lattice2 (pillars on every other
             row and column);
  corridors  every third row a wall row, with --gaps open cells (default 3)
             at distinct random columns;
  few        each cell a wall with chance --wall-density (default 20 %), few
             of them numbered: boards with very many solutions.
Walls are then numbered as tools/gen_puzzles.py does, from a planted
placement of lights: open cells are visited in random order and a light goes
on each one that is still dark, so that the lights solve the board; each wall
then gets, with chance --clue-ratio, the number of lights beside it (default
a half, 15 % for `few`). Every board is solvable; most have many solutions.

The file is the program's puzzle format: width, height, then one code per
cell, row by row (0-4 numbered wall, 5 plain wall, 9 open cell).

The random numbers are this file's own (SplitMix64, seeded from a SHA-256 of
the shape, the options, the size, the seed and the puzzle's index) and the
file is written with "\\n" line ends, so the same command writes the same
bytes on every platform and Python version, and a larger --count only adds
files.
"""

import argparse
import hashlib
import os
import re
import sys

WALL, OPEN = 5, 9
MASK = (1 << 64) - 1
SHAPES = ("open", "sparse", "latticeG", "corridors", "few")
DEFAULT_DENSITY = {"sparse": 0.015, "few": 0.2}
DEFAULT_CLUES = {"few": 0.15}


class Random:
    """SplitMix64: the same numbers on every platform."""

    def __init__(self, key):
        self.state = int.from_bytes(hashlib.sha256(key.encode("ascii")).digest()[:8], "little")

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        return z ^ (z >> 31)

    def below(self, n):
        """Uniform in [0, n), without the bias of a plain remainder."""
        limit = (1 << 64) - (1 << 64) % n
        while True:
            x = self.next()
            if x < limit:
                return x % n

    def chance(self, p):
        """True with probability p (a 53-bit fraction, exact in a double)."""
        return (self.next() >> 11) * (1.0 / (1 << 53)) < p

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.below(i + 1)
            items[i], items[j] = items[j], items[i]


def lattice_gap(shape):
    m = re.fullmatch(r"lattice([0-9]+)", shape)
    return int(m.group(1)) if m and int(m.group(1)) >= 2 else None


def walls(shape, width, height, rng, wall_density=None, gaps=3):
    """Rows of booleans, True for a wall."""
    if shape == "open":
        return [[False] * width for _ in range(height)]
    if shape in ("sparse", "few"):
        p = DEFAULT_DENSITY[shape] if wall_density is None else wall_density
        return [[rng.chance(p) for _ in range(width)] for _ in range(height)]
    gap = lattice_gap(shape)
    if gap:
        return [[r % gap == 0 and c % gap == 0 for c in range(1, width + 1)]
                for r in range(1, height + 1)]
    if shape == "corridors":
        rows = []
        for r in range(1, height + 1):
            row = [r % 3 == 0] * width
            if r % 3 == 0:
                columns = list(range(width))
                for i in range(min(gaps, width)):  # a partial shuffle: distinct columns
                    j = i + rng.below(width - i)
                    columns[i], columns[j] = columns[j], columns[i]
                    row[columns[i]] = False
            rows.append(row)
        return rows
    raise ValueError(f"unknown shape {shape!r}")


def plant_lights(wall, rng):
    """A light on each open cell that is still dark, visited in random order.

    Returns the set of lights, (row, column) from 0. Every open cell ends up
    lit and no two lights see each other: a cell is lit exactly when its row
    run or its column run holds a light.
    """
    height, width = len(wall), len(wall[0])
    row_run = [[0] * width for _ in range(height)]
    col_run = [[0] * width for _ in range(height)]
    runs = 0
    for r in range(height):
        for c in range(width):
            if not wall[r][c]:
                if c == 0 or wall[r][c - 1]:
                    runs += 1
                row_run[r][c] = runs
    for c in range(width):
        for r in range(height):
            if not wall[r][c]:
                if r == 0 or wall[r - 1][c]:
                    runs += 1
                col_run[r][c] = runs
    has_light = bytearray(runs + 1)
    cells = [(r, c) for r in range(height) for c in range(width) if not wall[r][c]]
    rng.shuffle(cells)
    lights = set()
    for r, c in cells:
        a, b = row_run[r][c], col_run[r][c]
        if not has_light[a] and not has_light[b]:
            has_light[a] = has_light[b] = 1
            lights.add((r, c))
    return lights


def generate(shape, width, height, rng, wall_density=None, clue_ratio=None, gaps=3):
    """Return (rows of codes, planted lights from 0; empty when no wall is numbered)."""
    wall = walls(shape, width, height, rng, wall_density, gaps)
    ratio = DEFAULT_CLUES.get(shape, 0.5) if clue_ratio is None else clue_ratio
    if ratio == 0 or not any(any(row) for row in wall):
        return [[WALL if w else OPEN for w in row] for row in wall], set()
    lights = plant_lights(wall, rng)
    rows = []
    for r in range(height):
        row = []
        for c in range(width):
            if not wall[r][c]:
                row.append(OPEN)
            elif rng.chance(ratio):
                row.append(sum(p in lights for p in ((r - 1, c), (r, c + 1), (r + 1, c),
                                                     (r, c - 1))))
            else:
                row.append(WALL)
        rows.append(row)
    return rows, lights


def puzzle_text(width, height, rows):
    return f"{width} {height}\n" + "".join(" ".join(map(str, row)) + "\n" for row in rows)


def file_name(shape, seed, width, height, index):
    return f"{shape}-s{seed}-{width}x{height}-{index:03d}.txt"


def rng_key(shape, seed, width, height, index, wall_density, clue_ratio, gaps):
    """What seeds a puzzle: the same key, the same puzzle."""
    return f"{shape}/{seed}/{width}x{height}/{index}/{wall_density}/{clue_ratio}/{gaps}"


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0],
                                 formatter_class=argparse.RawDescriptionHelpFormatter,
                                 epilog=__doc__.split("\n", 1)[1])
    ap.add_argument("shape", help="open, sparse, latticeG (lattice3, lattice2, ...), "
                                  "corridors or few")
    ap.add_argument("--width", type=int, default=200)
    ap.add_argument("--height", type=int, default=None, help="default: the width")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--count", type=int, default=1)
    ap.add_argument("--wall-density", type=float, default=None,
                    help="chance that a cell is a wall, for sparse (default 0.015) and few "
                         "(default 0.2)")
    ap.add_argument("--clue-ratio", type=float, default=None,
                    help="chance that a wall is numbered (default 0.5; 0.15 for few)")
    ap.add_argument("--gaps", type=int, default=3, help="open cells per wall row of corridors")
    ap.add_argument("--out", default=".", help="output directory (made if missing)")
    args = ap.parse_args(argv)
    shape = args.shape
    height = args.width if args.height is None else args.height
    if shape not in ("open", "sparse", "corridors", "few") and not lattice_gap(shape):
        ap.error(f"unknown shape {shape!r}: one of {', '.join(SHAPES)}")
    if args.width < 1 or height < 1 or args.count < 0 or args.gaps < 0:
        ap.error("width and height must be at least 1, --count and --gaps not negative")
    if args.wall_density is not None and not 0 <= args.wall_density < 1:
        ap.error("--wall-density must be in [0, 1)")
    if args.clue_ratio is not None and not 0 <= args.clue_ratio <= 1:
        ap.error("--clue-ratio must be in [0, 1]")
    os.makedirs(args.out, exist_ok=True)
    for i in range(1, args.count + 1):
        rng = Random(rng_key(shape, args.seed, args.width, height, i, args.wall_density,
                             args.clue_ratio, args.gaps))
        rows, _ = generate(shape, args.width, height, rng, args.wall_density, args.clue_ratio,
                           args.gaps)
        path = os.path.join(args.out, file_name(shape, args.seed, args.width, height, i))
        with open(path, "w", encoding="ascii", newline="\n") as f:
            f.write(puzzle_text(args.width, height, rows))
    return 0


if __name__ == "__main__":
    sys.exit(main())
