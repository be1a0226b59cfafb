// The solver's one entry for the program and the tools (the road map is in
// solver.h).
#pragma once

#include <cstdint>

#include "board/board.h"
#include "solver/outcome.h"

namespace akari {

// Solves `board` (codes 0-9, the layout of board.h): copies the solution
// whose lights, read in row-major order with a light above none, are
// greatest into `result` (board.byte_size bytes, the whole framed array),
// which is written on kSolved only. Picks the way itself:
//   - a puzzle (codes 0-5 and 9) goes to the engine: a lookahead as long as
//     it pays, then the search going on from it; `board` is left as it is;
//   - a board that gives solving codes of its own (see gives_solving_codes)
//     is settled in place by the plain deduction stage (deduce.h), then
//     searched the plain way.
// kOutOfMemory: the heap refused the solver its memory (for a puzzle, the
// engine's: then nothing else is tried, since no search could follow), and
// nothing is known. Every block taken is released on every path.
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
