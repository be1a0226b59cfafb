// The puzzle as the library holds it: the cells without a frame, one byte a
// cell (the codes of cells.h), and a player's marks beside them.
#pragma once

#include <cstdint>
#include <vector>

#include "akari/cells.h"

namespace akari {

// A player's mark on an open cell, as a pzprv3 file or a text grid carries
// it. Marks are no part of the puzzle: the tools that analyse a puzzle
// ignore them.
enum class Mark : std::uint8_t { kNone, kLight, kNoLight };

struct Puzzle {
  std::int32_t width = 0;
  std::int32_t height = 0;
  // width * height cell codes (board.h), row by row from the top, each row
  // from the left. A puzzle holds walls (0-5) and open cells (9); a puzzle
  // file may also give the solving codes 6-8, which are kept as read.
  std::vector<std::uint8_t> cells;
  // Empty when there is no mark at all, else one a cell; a mark other than
  // kNone stands only on an open cell (9).
  std::vector<Mark> marks;

  friend bool operator==(const Puzzle&, const Puzzle&) = default;
};

// Whether the solver can hold a board of this size: both at least 1, and
// (width + 2) * (height + 2) cells of 4 bytes within 2^31 - 1 bytes.
bool fits_solver(std::int64_t width, std::int64_t height);

}  // namespace akari
