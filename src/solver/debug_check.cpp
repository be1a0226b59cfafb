// Debug builds: the kept counts recomputed from the cell values. Release
// builds have an empty check_counts of their own, inline (engine_state.h).
#include <cassert>

#include "solver/engine_state.h"

namespace akari {

#ifndef NDEBUG
void EngineState::check_counts() const {
  if (size > kCheckedCells) return;
  for (std::int32_t run = 0; run < runs; ++run) {
    std::int32_t lights = 0, free = 0;
    const std::int32_t step = run_step(run);
    for (std::int32_t k = 0, cell = run_first[run]; k < run_length[run]; ++k, cell += step) {
      lights += value[cell] == 1 ? 1 : 0;
      free += value[cell] == 0 ? 1 : 0;
    }
    assert(lights == run_lights[run] && free == run_free[run]);
  }
  for (std::int32_t i = 0; i < size; ++i) {
    if (!numbered(i)) continue;
    std::int32_t lights = 0, free = 0;
    for (const std::int32_t n : {i - stride, i + 1, i + stride, i - 1}) {
      if (!open(n)) continue;
      lights += value[n] == 1 ? 1 : 0;
      free += value[n] == 0 ? 1 : 0;
    }
    assert(lights == wall_lights[i] && free == wall_free[i]);
  }
}
#endif

}  // namespace akari
