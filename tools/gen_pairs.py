#!/usr/bin/env python3
"""Writes the nesting puzzle of N independent two-cell runs.

Each run is two open cells side by side, walled off from every other run:
rows of "9 9 5 9 9 5 ... 9 9" (--per-row runs, a plain wall between two runs)
alternate with rows of plain walls, and the last row of runs is filled up
with walls when N is not a multiple of --per-row. No wall is numbered, so
nothing but the search settles a run, and a search that decides one cell at a
time nests once per run: N levels deep.

tests/app/data/deep-search.txt is this puzzle with N = 2013 and 33 runs per
row.
"""

import argparse
import math
import os
import sys

WALL, OPEN = 5, 9


def pairs_rows(pairs, per_row):
    """Rows of codes of the puzzle."""
    width = 3 * per_row - 1
    rows = []
    for i in range(math.ceil(pairs / per_row)):
        if rows:
            rows.append([WALL] * width)
        here = min(per_row, pairs - i * per_row)
        row = ([OPEN, OPEN, WALL] * per_row)[:width]
        rows.append(row[:3 * here] + [WALL] * (width - 3 * here) if here < per_row else row)
    return rows


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--pairs", type=int, required=True, help="number of two-cell runs")
    ap.add_argument("--per-row", type=int, default=0,
                    help="runs per row (default: the square root of --pairs, rounded up)")
    ap.add_argument("--out", default=".", help="output directory (made if missing)")
    args = ap.parse_args(argv)
    if args.pairs < 1 or args.per_row < 0:
        ap.error("--pairs must be at least 1 and --per-row not negative")
    per_row = args.per_row or math.ceil(math.sqrt(args.pairs))
    rows = pairs_rows(args.pairs, per_row)
    os.makedirs(args.out, exist_ok=True)
    path = os.path.join(args.out, f"pairs-{args.pairs}.txt")
    with open(path, "w", encoding="ascii") as f:
        f.write(f"{len(rows[0])} {len(rows)}\n")
        f.writelines(" ".join(map(str, row)) + "\n" for row in rows)
    return 0


if __name__ == "__main__":
    sys.exit(main())
