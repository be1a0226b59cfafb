// The puzzle as the setter's tools hold it: a framed board (the layout of
// board/board.h) of walls, numbered walls and open cells, read from and
// written to the puzzle file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"

namespace akari::check {

struct Puzzle {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;
  std::vector<CellCode> cells;  // (width + 2) * (height + 2), frame WALL

  // An empty puzzle of the given size: every cell open, the frame walls.
  static Puzzle open(std::int32_t width, std::int32_t height);

  std::int32_t at(std::int32_t row, std::int32_t column) const { return row * stride + column; }
  std::int32_t byte_size() const {
    return static_cast<std::int32_t>(cells.size() * sizeof(CellCode));
  }
  bool is_open(std::int32_t index) const { return cells[static_cast<std::size_t>(index)] > WALL; }
};

// Whether a board of this size fits the solver: (width + 2) * (height + 2)
// cells of 4 bytes within 2^31 - 1 bytes, both sizes at least 1.
bool fits_solver(std::int64_t width, std::int64_t height);

// Parses a puzzle file: white-space separated decimal integers, the width,
// the height, then one code per cell row by row. A puzzle to check holds
// only codes 0-5 and 9. Anything after the last cell is ignored, as akari
// does. On failure returns false with `error` set to one line (no line end).
bool parse_puzzle(std::string_view text, Puzzle& puzzle, std::string& error);

// The puzzle file: "W H", then one line of codes per row.
std::string format_puzzle(const Puzzle& puzzle);

}  // namespace akari::check
