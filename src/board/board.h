// The board: one framed, row-major array of cell codes.
//
//        column 0   1 ... width   width+1
//   row 0      W    W ...   W       W        W = WALL (the frame)
//   row 1      W    .       .       W
//   ...        W    .  cell(r,c)    W        index = r * stride + c
//   row height W    .       .       W        stride = width + 2
//   row h+1    W    W ...   W       W
//
// The frame means every neighbour, diagonal and ray of a puzzle cell lies
// inside the array, so no scan tests bounds: every ray ends at a wall.
//
// The numbering of the codes carries meaning; every scan classifies a cell by
// one threshold:
//   code <= 4   numbered wall (the code is the number of lights it wants)
//   code <= 5   wall of either kind; ends every ray
//   code >= 6   open cell
//   code >= 7   open cell without a light; a lighting walk passes over it
//   code >= 8   open cell that is not lit
#pragma once

#include <cstdint>

#include "akari/cells.h"

namespace akari {

// The five values that travel together. byte_size is
// (width + 2) * (height + 2) * 4 and never exceeds 2^31 - 1.
struct Board {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;
  CellCode* cells = nullptr;
  std::int32_t byte_size = 0;
};

// Puts a light on the UNDECIDED cell at `index` and turns every cell of its
// four lighting walks (up, right, down, left) LIT. A walk passes over LIT,
// NO_LIGHT and UNDECIDED cells and stops at the first wall or LIGHT, which
// keeps its code. The caller has checked that the cell is UNDECIDED.
void place_light(std::int32_t stride, CellCode* cells, std::int32_t index);

// Turns an UNDECIDED cell NO_LIGHT and reports whether it wrote; every other
// code, the frame included, is left alone.
inline bool mark_no_light(CellCode& cell) {
  if (cell != UNDECIDED) return false;
  cell = NO_LIGHT;
  return true;
}

}  // namespace akari
