"""The pictures akari-export draws, against akari's own answer.

Usage: check_pictures.py AKARI_EXPORT AKARI PUZZLE...
For each puzzle that akari solves, the lights of
  - akari's solved grid (Shift-JIS, a light is U+25CB),
  - akari-export --format grid --solution (a light is *),
  - akari-export --format text --solution (a light is *, the cells two
    columns apart under the column numbers),
  - akari-export --format svg --solution, parsed as XML (each light an
    element of class "light" with data-row and data-col from 1)
must be the same. The text pictures, with and without --solution, use only
characters of East Asian width N, Na, H or W and have lines of one display
width; the SVG pictures are well-formed SVG with the row and column numbers
from 1. A puzzle akari finds no solution for must make akari-export
--solution end with status 4.
"""

import subprocess
import sys
import unicodedata
import xml.etree.ElementTree as ET

SVG_NS = "{http://www.w3.org/2000/svg}"


def run(*args):
    return subprocess.run(list(args), capture_output=True, check=False)


def akari_lights(akari, puzzle):
    """akari's lights as (row, column) from 1, or None without a solution."""
    out = run(akari, puzzle).stdout.decode("cp932")
    rows = out.split("解答後:\n", 1)[-1].split("\n")
    if not rows[0].startswith("┌"):
        return None  # "could not be solved"
    lights = set()
    for r, line in enumerate(rows[1:], start=1):
        if not line.startswith("│"):
            break
        for c, ch in enumerate(line[1:-1], start=1):
            if ch == "○":
                lights.add((r, c))
    return lights


def grid_lights(text):
    return {(r, c) for r, line in enumerate(text.splitlines(), start=1)
            for c, ch in enumerate(line, start=1) if ch == "*"}


def text_problems(text):
    problems = []
    widths = set()
    for line in text.splitlines():
        width = 0
        for ch in line:
            kind = unicodedata.east_asian_width(ch)
            if kind not in ("N", "Na", "H", "W"):
                problems.append(f"{ch!r} has East Asian width {kind}")
            width += 2 if kind == "W" else 1
        widths.add(width)
    if len(widths) != 1:
        problems.append(f"lines of several widths: {sorted(widths)}")
    return problems


def text_lights(text):
    """The lights of a text picture: rows after the frame's top edge."""
    lines = text.splitlines()
    top = next(i for i, line in enumerate(lines) if "+-" in line)
    left = lines[top].index("+")
    lights = set()
    for r, line in enumerate(lines[top + 1:], start=1):
        if "+-" in line:
            break
        cells = line[left + 1:]
        for c in range(1, (len(cells) - 1) // 2 + 1):
            if cells[2 * c - 1] == "*":
                lights.add((r, c))
    return lights


def svg_lights(svg, width, height):
    problems = []
    root = ET.fromstring(svg)
    if root.tag != SVG_NS + "svg":
        problems.append(f"root element {root.tag}")
    lights = set()
    cols, rows = [], []
    for e in root.iter():
        cls = e.get("class", "").split()
        if "light" in cls:
            lights.add((int(e.get("data-row")), int(e.get("data-col"))))
        if "col-label" in cls:
            cols.append(e.text)
        if "row-label" in cls:
            rows.append(e.text)
    if cols != [str(c) for c in range(1, width + 1)]:
        problems.append("column numbers are not 1 to the width")
    if rows != [str(r) for r in range(1, height + 1)]:
        problems.append("row numbers are not 1 to the height")
    return lights, problems


def main():
    export, akari = sys.argv[1], sys.argv[2]
    failures = 0
    for puzzle in sys.argv[3:]:
        problems = []
        with open(puzzle, encoding="ascii") as f:
            width, height = (int(v) for v in f.read().split()[:2])
        want = akari_lights(akari, puzzle)
        plain = run(export, "--format", "text", puzzle)
        problems += [f"text: {p}" for p in text_problems(plain.stdout.decode("utf-8"))]
        if want is None:
            for fmt in ("text", "svg", "grid", "pzprv3"):
                got = run(export, "--format", fmt, "--solution", puzzle)
                if got.returncode != 4 or got.stdout:
                    problems.append(f"{fmt} --solution: status {got.returncode} without a solution")
        else:
            grid = run(export, "--format", "grid", "--solution", puzzle).stdout.decode("ascii")
            if grid_lights(grid) != want:
                problems.append(f"grid lights {sorted(grid_lights(grid))}, akari's {sorted(want)}")
            text = run(export, "--format", "text", "--solution", puzzle).stdout.decode("utf-8")
            problems += [f"text --solution: {p}" for p in text_problems(text)]
            if text_lights(text) != want:
                problems.append(f"text lights {sorted(text_lights(text))}")
            svg = run(export, "--format", "svg", "--solution", puzzle).stdout.decode("utf-8")
            try:
                lights, svg_problems = svg_lights(svg, width, height)
                problems += svg_problems
                if lights != want:
                    problems.append(f"svg lights {sorted(lights)}")
            except (ET.ParseError, TypeError, ValueError) as error:
                problems.append(f"svg: {type(error).__name__}: {error}")
        for p in problems:
            print(f"FAIL {puzzle}: {p}")
        failures += bool(problems)
    print(f"{len(sys.argv) - 3 - failures} of {len(sys.argv) - 3} puzzles pass")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
