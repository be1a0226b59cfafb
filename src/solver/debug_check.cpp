// Debug builds: the kept counts recomputed from the cell values, and the
// trail checked: every write on it once, at a level no higher than the
// current one and no lower than that of each write it rests on. Release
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
  std::int32_t assigned = 0;
  for (std::int32_t i = 0; i < size; ++i) assigned += open(i) && value[i] != 0 ? 1 : 0;
  assert(assigned == trail_size);
  for (std::int32_t t = 0; t < trail_size; ++t) {
    const std::int32_t cell = trail[t];
    assert(value[cell] != 0 && position[cell] == t && level[cell] <= current_level);
    auto below = [&](std::int32_t other) {
      assert(value[other] != 0 && position[other] < t && level[other] <= level[cell]);
    };
    switch (why[cell]) {
      case engine::kRun:
        below(reason[cell]);
        break;
      case engine::kCover:
        for (const std::int32_t run : {row_run[reason[cell]], column_run[reason[cell]]})
          for (std::int32_t k = 0, z = run_first[run]; k < run_length[run]; ++k, z += run_step(run))
            if (z != cell) below(z);
        break;
      case engine::kWallFalse:
      case engine::kWallLight:
        for (const std::int32_t n :
             {reason[cell] - stride, reason[cell] + 1, reason[cell] + stride, reason[cell] - 1})
          if (n != cell && open(n) && value[n] != 0 && position[n] < t) below(n);
        break;
      case engine::kClause: {
        const std::int32_t* clause = arena + reason[cell];
        for (std::int32_t k = 0; k < clause[engine::kClauseSize]; ++k) {
          const std::int32_t other = cell_of(clause[engine::kClauseLiterals + k]);
          if (other != cell) below(other);
        }
        break;
      }
      default:
        break;
    }
  }
}
#endif

}  // namespace akari
