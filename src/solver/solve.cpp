#include "solver/solve.h"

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

}  // namespace akari
