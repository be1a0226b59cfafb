// The solver's one entry for the program and the tools (the road map is in
// solver.h).
#pragma once

#include <cstdint>

#include "board/board.h"
#include "solver/outcome.h"

namespace akari {

// Solves `board` (codes 0-9, the layout of board.h): the deduction stage
// settles it in place, then the search copies the solution whose lights,
// read in row-major order with a light above none, are greatest into
// `result` (board.byte_size bytes, the whole framed array), which is written
// on kSolved only. Picks the way itself: the engine for a puzzle, the plain
// search for a board that gives solving codes of its own (see
// gives_solving_codes). kOutOfMemory: the heap refused the search its
// memory, and nothing is known; every block taken is released on every path.
Outcome solve(Board& board, CellCode* result);

// Whether the puzzle cells hold LIGHT, LIT or NO_LIGHT: a board that gives
// solving codes of its own, read the plain way.
inline bool gives_solving_codes(const Board& board) {
  for (std::int32_t r = 1; r <= board.height; ++r)
    for (std::int32_t c = 1; c <= board.width; ++c) {
      const CellCode code = board.cells[r * board.stride + c];
      if (code >= LIGHT && code <= NO_LIGHT) return true;
    }
  return false;
}

}  // namespace akari
