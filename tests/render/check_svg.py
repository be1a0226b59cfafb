"""Parses the SVG picture of each test board as XML and checks what it holds.

Usage: check_svg.py SVG_SAMPLES
Runs SVG_SAMPLES to write the pictures and their expectations to a
temporary directory, then for each picture: it is well-formed XML with an
<svg> root in the SVG namespace; each light is a class="light" element whose
data-row and data-col name a light of the board; each mark and overlay is
drawn once per cell it applies to; the row and column numbers run from 1;
and each light sits in the column and the row its numbers label.
"""

import glob
import json
import os
import subprocess
import sys
import tempfile
from xml.dom import minidom

SVG_NS = "http://www.w3.org/2000/svg"
CELL = 32


def elements(node):
    for child in node.childNodes:
        if child.nodeType == child.ELEMENT_NODE:
            yield child
            yield from elements(child)


def check(svg_path, expected):
    problems = []
    root = minidom.parse(svg_path).documentElement
    if root.tagName != "svg" or root.getAttribute("xmlns") != SVG_NS:
        problems.append("root is not an SVG element")
    by_class = {}
    for e in elements(root):
        for name in e.getAttribute("class").split():
            by_class.setdefault(name, []).append(e)

    lights = [(int(e.getAttribute("data-row")), int(e.getAttribute("data-col")))
              for e in by_class.get("light", [])]
    want = [tuple(rc) for rc in expected["lights"]]
    if sorted(lights) != sorted(want):
        problems.append(f"lights {sorted(lights)}, expected {sorted(want)}")

    for name, n in expected["count"].items():
        got = len(by_class.get(name, []))
        if got != n:
            problems.append(f"{got} of class {name}, expected {n}")

    def text_of(e):
        return "".join(t.data for t in e.childNodes if t.nodeType == t.TEXT_NODE)

    cols = by_class.get("col-label", [])
    rows = by_class.get("row-label", [])
    w, h = expected["width"], expected["height"]
    if expected["labels"]:
        if [text_of(e) for e in cols] != [str(c) for c in range(1, w + 1)]:
            problems.append("column numbers are not 1 to the width")
        if [text_of(e) for e in rows] != [str(r) for r in range(1, h + 1)]:
            problems.append("row numbers are not 1 to the height")
        for e in by_class.get("light", []):
            r, c = int(e.getAttribute("data-row")), int(e.getAttribute("data-col"))
            x, y = float(e.getAttribute("cx")), float(e.getAttribute("cy"))
            if x != float(cols[c - 1].getAttribute("x")):
                problems.append(f"light r{r}c{c} is not under its column number")
            if abs(y - float(rows[r - 1].getAttribute("y"))) >= CELL / 2:
                problems.append(f"light r{r}c{c} is not beside its row number")
    elif cols or rows:
        problems.append("numbers drawn on a picture without them")
    return problems


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([sys.argv[1], tmp], check=True)
        pictures = sorted(glob.glob(os.path.join(tmp, "*.svg")))
        if not pictures:
            print("FAIL no pictures written")
            return 1
        for svg in pictures:
            with open(svg[:-4] + ".json", encoding="utf-8") as f:
                expected = json.load(f)
            try:
                problems = check(svg, expected)
            except Exception as error:  # not well-formed, or a missing attribute
                problems = [f"{type(error).__name__}: {error}"]
            for p in problems:
                print(f"FAIL {os.path.basename(svg)}: {p}")
            failures += bool(problems)
        print(f"{len(pictures) - failures} of {len(pictures)} pictures pass")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
