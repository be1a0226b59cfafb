#include "solver/solve.h"

#include <cstddef>
#include <new>
#include <vector>

#include "puzzle/puzzle.h"
#include "solver/deduce.h"
#include "solver/engine.h"
#include "solver/plain/search.h"
#include "solver/search.h"

namespace akari {

Outcome solve(Board& board, CellCode* result) {
  if (gives_solving_codes(board)) {
    deduce(board, true);
    return plain_search_solution(board.width, board.height, board.stride, board.cells, result,
                                 board.byte_size);
  }
  // Settled by the deduction stage, searched on from there, and released
  // before the answer goes back.
  Engine engine;
  deduce(board, false, engine);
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
