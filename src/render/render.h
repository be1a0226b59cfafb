// Pictures of a board for people: a text drawing for terminals and an SVG
// picture for screens and print.
//
// Both take the board as the solver keeps it: width, height and the framed
// array of (width + 2) * (height + 2) codes, index r * (width + 2) + c, whose
// open cells may be UNDECIDED, LIGHT, LIT or NO_LIGHT. Overlays name cells by
// the same framed index; an index that is not a puzzle cell is ignored.
//
// The text picture uses printable ASCII only, so that it lines up in every
// terminal, whatever width the terminal gives to East Asian characters of
// ambiguous width (box drawing, ○, ×) or to full-width forms. Each cell takes
// two columns: a marker, then the cell's glyph. With labels, the column
// numbers stand above the frame one digit a line, read downwards (a board 12
// wide has a line of tens over the line of units), and each row starts with
// its number. Every line, labels included, has the same width and ends with
// a line feed. A board 3 wide and 2 high, a step settling r1c1 because of the
// 1 at r1c3, and r2c1 part of a broken rule:
//
//       1 2 3       glyphs                     markers, left of the glyph
//     +-------+       #    wall                  >  a cell the step settles
//   1 |>* .=1 |       0-4  numbered wall         =  a cell the step rests on
//   2 |!x #   |       *    light                 !  a cell of a broken rule
//     +-------+       .    lit, no light            (of several, the first)
//                     x    unlit, no light
//                          undecided (blank)
//                     ?    undetermined (open cells only)
//
// The SVG picture draws each wall as a black square (class "wall"), a number
// white on it ("number"), a lit cell pale yellow ("lit") with a small dot
// ("lit-dot") or, on a light's cell, a yellow disc ("light"), a no-light mark
// as a grey cross ("no-light") and an undetermined open cell as a purple
// question mark ("undetermined") in place of the rest. A cell of a broken rule
// is hatched in red ("broken"), a cell the step settles has a solid blue
// frame ("step"), a cell it rests on a dashed green frame ("because"), so
// that each also reads in black and white. Every light is a
// <circle class="light" data-row="R" data-col="C"> with R and C counted from
// 1; with labels, rows are numbered at the left ("row-label") and columns at
// the top ("col-label"), from 1.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "board/board.h"

namespace akari {

struct RenderOptions {
  bool labels = true;                      // row and column numbers
  std::vector<std::int32_t> undetermined;  // shown as `?`
  std::vector<std::int32_t> broken;        // cells of a broken rule
  std::vector<std::int32_t> step;          // cells a step settles
  std::vector<std::int32_t> because;       // cells a step rests on
};

// Both throw std::invalid_argument unless width and height are at least 0 and
// cells holds exactly (width + 2) * (height + 2) codes of 0 to 9.
std::string render_text(std::int32_t width, std::int32_t height, std::span<const CellCode> cells,
                        const RenderOptions& options = {});
std::string render_svg(std::int32_t width, std::int32_t height, std::span<const CellCode> cells,
                       const RenderOptions& options = {});

}  // namespace akari
