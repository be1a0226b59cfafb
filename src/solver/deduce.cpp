#include "solver/deduce.h"

#include "solver/counters.h"
#include "solver/engine.h"
#include "solver/plain/trial_sweep.h"

namespace akari {

void deduce(std::int32_t width, std::int32_t height, std::int32_t stride, CellCode* cells,
            std::int32_t byte_size, bool given_state, Engine& engine) {
  if (!given_state && engine.load(width, height, stride, cells)) {
    engine.settle_by_lookahead();
    counters::engine_deduction(engine.counts());
    engine.write_settled(cells);
    return;
  }
  engine.unload();
  while (trial_sweep(width, height, stride, cells, byte_size) == 1) {
  }
}

void deduce(std::int32_t width, std::int32_t height, std::int32_t stride, CellCode* cells,
            std::int32_t byte_size, bool given_state) {
  Engine engine;
  deduce(width, height, stride, cells, byte_size, given_state, engine);
}

}  // namespace akari
