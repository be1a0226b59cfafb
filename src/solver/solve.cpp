#include "solver/solve.h"

#include <cstddef>
#include <new>
#include <vector>

#include "puzzle/puzzle.h"
#include "solver/counters.h"
#include "solver/deduce.h"
#include "solver/engine.h"
#include "solver/plain/search.h"
#include "solver/search.h"

namespace akari {

namespace {

// The lookahead before the search goes on while it pays: one unit of work
// per cell of the board, and 1024 more for each cell it settles. Only the
// search's speed depends on it, never the answer (search.cpp). On published
// puzzles, whose numbered walls let it settle a cell for every 40 writes or
// so (620 at most), it reaches the full closure as before (on all but one of
// 970), and the search then rarely meets a conflict. On a board with few
// walls a guess lights whole rows and columns and settles little or nothing:
// the closure took 2n^3 writes on an open n x n board (128 M at 400 x 400,
// before a search of 399 decisions), and now stops after about one per
// cell.
constexpr LookaheadBudget kSearchLookahead{1, 1024};

}  // namespace

Outcome solve(Board& board, CellCode* result) {
  if (gives_solving_codes(board)) {
    deduce(board, true);
    return plain_search_solution(board.width, board.height, board.stride, board.cells, result,
                                 board.byte_size);
  }
  // Without the engine's memory there is no search either, so nothing is
  // tried without it.
  Engine engine;
  if (!engine.load(board.width, board.height, board.stride, board.cells))
    return Outcome::kOutOfMemory;
  engine.settle_by_lookahead(kSearchLookahead);
  counters::engine_deduction(engine.counts());
  return search_solution(engine, board, result);
}

Outcome solve(const Puzzle& puzzle, Puzzle& solution) {
  try {
    FramedBoard framed = frame(puzzle);
    std::vector<CellCode> result(framed.cells.size());
    Board board{framed.width, framed.height, framed.stride, framed.cells.data(),
                framed.byte_size()};
    const Outcome outcome = solve(board, result.data());
    if (outcome != Outcome::kSolved) return outcome;
    solution = Puzzle{puzzle.width, puzzle.height, puzzle.cells, {}};
    std::size_t k = 0;
    for (std::int32_t r = 1; r <= framed.height; ++r)
      for (std::int32_t c = 1; c <= framed.width; ++c)
        solution.cells[k++] = static_cast<std::uint8_t>(result[framed.at(r, c)]);
    return outcome;
  } catch (const std::bad_alloc&) {
    return Outcome::kOutOfMemory;
  }
}

}  // namespace akari
