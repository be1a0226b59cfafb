#include "solver/deduce.h"

#include "solver/counters.h"
#include "solver/engine.h"
#include "solver/trial_sweep.h"

namespace akari {

namespace {

void repeat_trial_sweep(std::int32_t width, std::int32_t height, std::int32_t stride,
                        CellCode* cells, std::int32_t byte_size) {
  while (trial_sweep(width, height, stride, cells, byte_size) == 1) {
  }
}

}  // namespace

void deduce(std::int32_t width, std::int32_t height, std::int32_t stride, CellCode* cells,
            std::int32_t byte_size, bool given_state) {
  if (!given_state) {
    Engine engine;
    if (engine.load(width, height, stride, cells)) {
      const bool consistent = engine.settle_by_lookahead();
      counters::engine_deduction(engine.counts());
      if (consistent) {
        engine.write_settled(cells);
        return;
      }
    }
  }
  repeat_trial_sweep(width, height, stride, cells, byte_size);
}

}  // namespace akari
