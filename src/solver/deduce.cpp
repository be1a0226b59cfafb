#include "solver/deduce.h"

#include "solver/counters.h"
#include "solver/engine.h"
#include "solver/plain/trial_sweep.h"

namespace akari {

void deduce(Board& board, bool given_state, Engine& engine) {
  if (!given_state && engine.load(board.width, board.height, board.stride, board.cells)) {
    engine.settle_by_lookahead();
    counters::engine_deduction(engine.counts());
    engine.write_settled(board.cells);
    return;
  }
  engine.unload();
  while (trial_sweep(board.width, board.height, board.stride, board.cells, board.byte_size) == 1) {
  }
}

void deduce(Board& board, bool given_state) {
  Engine engine;
  deduce(board, given_state, engine);
}

}  // namespace akari
