#include "solver/rules.h"

#include <initializer_list>

#include "solver/clue_rules.h"

namespace akari {

namespace {

// Writes straight to the board.
struct PlainWrites {
  static void light(std::int32_t stride, CellCode* cells, std::int32_t index) {
    place_light(stride, cells, index);
  }
  static bool no_light(CellCode* cells, std::int32_t index) { return mark_no_light(cells[index]); }
};

// An unlit cell that only one UNDECIDED cell can still light (itself
// included) needs a light there. All four rays are walked in full.
std::int32_t single_source(std::int32_t stride, CellCode* cells,
                           std::int32_t index) {
  std::int32_t count = 0;
  std::int32_t candidate = index;
  if (cells[index] == UNDECIDED) count = 1;
  for (const std::int32_t step : {-stride, 1, stride, -1}) {
    for (std::int32_t i = index + step; cells[i] > WALL; i += step) {
      if (cells[i] == UNDECIDED) {
        ++count;
        candidate = i;
      }
    }
  }
  if (count != 1) return 0;
  place_light(stride, cells, candidate);
  return 1;
}

// Both sweeps: they differ only in which unlit cells get single_source.
std::int32_t sweep(std::int32_t width, std::int32_t height, std::int32_t stride,
                   CellCode* cells, CellCode single_source_from) {
  std::int32_t changed = 0;
  for (std::int32_t r = 1; r <= height; ++r) {
    for (std::int32_t c = 1; c <= width; ++c) {
      const std::int32_t index = r * stride + c;
      const CellCode code = cells[index];
      if (code <= CLUE_4 && apply_clue_rules(stride, cells, index) == 1) changed = 1;
      if (code >= single_source_from && single_source(stride, cells, index) == 1)
        changed = 1;
    }
  }
  return changed;
}

}  // namespace

std::int32_t apply_clue_rules(std::int32_t stride, CellCode* cells,
                              std::int32_t index) {
  PlainWrites writes;
  return clue_rules::apply(writes, stride, cells, index);
}

std::int32_t rule_sweep(std::int32_t width, std::int32_t height,
                        std::int32_t stride, CellCode* cells) {
  return sweep(width, height, stride, cells, NO_LIGHT);
}

void search_rule_sweep(std::int32_t width, std::int32_t height,
                       std::int32_t stride, CellCode* cells) {
  sweep(width, height, stride, cells, UNDECIDED);
}

}  // namespace akari
