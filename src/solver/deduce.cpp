#include "solver/deduce.h"

#include "solver/engine.h"
#include "solver/plain/trial_sweep.h"

namespace akari {

void deduce(Board& board, bool given_state) {
  Engine engine;
  if (!given_state && engine.load(board.width, board.height, board.stride, board.cells)) {
    engine.settle_by_lookahead();
    engine.write_settled(board.cells);
    return;
  }
  while (trial_sweep(board.width, board.height, board.stride, board.cells, board.byte_size) == 1) {
  }
}

}  // namespace akari
