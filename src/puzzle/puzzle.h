// The puzzle as every tool holds it: the cells without the frame, one byte a
// cell, and a player's marks beside them. The notations (notation.h) read
// and write it; the solver works on its framed form (FramedBoard), built by
// frame().
#pragma once

#include <cstdint>
#include <vector>

#include "board/board.h"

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

// The byte_size of the framed board of a puzzle that fits the solver.
std::int32_t framed_byte_size(std::int32_t width, std::int32_t height);

// Writes the framed board of `puzzle` (board.h: every frame cell WALL, the
// puzzle's codes inside) into `cells`, which holds framed_byte_size bytes.
void write_framed(const Puzzle& puzzle, CellCode* cells);

// The framed board in a vector, for the tools that analyse and make
// puzzles: the layout of board.h with the five values kept together.
struct FramedBoard {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;
  std::vector<CellCode> cells;  // (width + 2) * (height + 2), frame WALL

  // Every cell open, the frame walls.
  static FramedBoard open(std::int32_t width, std::int32_t height);

  std::int32_t at(std::int32_t row, std::int32_t column) const { return row * stride + column; }
  std::int32_t byte_size() const {
    return static_cast<std::int32_t>(cells.size() * sizeof(CellCode));
  }
  bool is_open(std::int32_t index) const { return cells[static_cast<std::size_t>(index)] > WALL; }
};

// The puzzle's framed board (marks are left out), and the way back.
FramedBoard frame(const Puzzle& puzzle);
Puzzle unframe(const FramedBoard& board);

}  // namespace akari
