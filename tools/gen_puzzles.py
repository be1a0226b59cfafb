#!/usr/bin/env python3
"""Seeded generator of solvable Light Up puzzles for benchmarks.

Each puzzle is built backwards from a light placement:
  1. every cell becomes a wall with probability --wall-density;
  2. open cells are visited in random order, and a light goes on each one
     that is still dark, so lights never see each other and at the end every
     open cell is lit;
  3. each wall gets, with probability --clue-ratio, the number of lights
     beside it; the others stay plain.
The placement solves the puzzle, so every puzzle is solvable; it need not be
the only solution.

The file is the program's puzzle format: width, height, then one code per
cell row by row (0-4 numbered wall, 5 plain wall, 9 open cell).

Puzzle i of a run is seeded by (seed, width, height, i) alone, so the same
command always writes the same files, and a larger --count only adds files.
"""

import argparse
import os
import random
import sys

WALL, OPEN = 5, 9
RAYS = ((-1, 0), (0, 1), (1, 0), (0, -1))


def generate(width, height, wall_density, clue_ratio, rng):
    """Return (rows of codes, set of (r, c) lights, from 0)."""
    wall = [[rng.random() < wall_density for _ in range(width)] for _ in range(height)]
    cells = [(r, c) for r in range(height) for c in range(width) if not wall[r][c]]
    rng.shuffle(cells)
    lit = [[False] * width for _ in range(height)]
    lights = set()
    for r, c in cells:
        if lit[r][c]:
            continue
        lights.add((r, c))
        lit[r][c] = True
        for dr, dc in RAYS:
            rr, cc = r + dr, c + dc
            while 0 <= rr < height and 0 <= cc < width and not wall[rr][cc]:
                lit[rr][cc] = True
                rr, cc = rr + dr, cc + dc
    rows = []
    for r in range(height):
        row = []
        for c in range(width):
            if not wall[r][c]:
                row.append(OPEN)
            elif rng.random() < clue_ratio:
                row.append(sum((r + dr, c + dc) in lights for dr, dc in RAYS))
            else:
                row.append(WALL)
        rows.append(row)
    return rows, lights


def puzzle_text(width, height, rows):
    return f"{width} {height}\n" + "".join(" ".join(map(str, row)) + "\n" for row in rows)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--width", type=int, default=10)
    ap.add_argument("--height", type=int, default=None, help="default: the width")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--wall-density", type=float, default=0.2,
                    help="chance that a cell is a wall (default 0.2)")
    ap.add_argument("--clue-ratio", type=float, default=0.5,
                    help="chance that a wall is numbered (default 0.5)")
    ap.add_argument("--count", type=int, default=1)
    ap.add_argument("--out", default=".", help="output directory (made if missing)")
    args = ap.parse_args(argv)
    height = args.width if args.height is None else args.height
    if args.width < 1 or height < 1:
        ap.error("width and height must be at least 1")
    if not 0 <= args.wall_density < 1 or not 0 <= args.clue_ratio <= 1:
        ap.error("--wall-density must be in [0, 1) and --clue-ratio in [0, 1]")
    os.makedirs(args.out, exist_ok=True)
    for i in range(1, args.count + 1):
        rng = random.Random(f"{args.seed}/{args.width}x{height}/{i}")
        rows, _ = generate(args.width, height, args.wall_density, args.clue_ratio, rng)
        name = f"gen-s{args.seed}-{args.width}x{height}-{i:03d}.txt"
        with open(os.path.join(args.out, name), "w", encoding="ascii") as f:
            f.write(puzzle_text(args.width, height, rows))
    return 0


if __name__ == "__main__":
    sys.exit(main())
