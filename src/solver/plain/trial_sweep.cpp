// The trial sweep: one row-major pass of the rules and a one-cell lookahead,
// each hypothesis on a fresh copy of the board, propagated by whole
// rule_sweep passes and judged by a whole has_contradiction.
#include "solver/plain/trial_sweep.h"

#include <cstring>
#include <initializer_list>

#include "board/board_memory.h"
#include "solver/counters.h"
#include "solver/plain/contradiction.h"
#include "solver/plain/rules.h"

namespace akari {

namespace {

// Places a light on the one UNDECIDED cell that can light `index`, if there
// is exactly one, and tells whether it did. `count` starts as 1 when `index`
// is such a cell itself, else 0; then the UNDECIDED cells on its rays (up,
// right, down, left) are added. The scan stops after a ray once more than one
// has been counted.
bool light_sole_source(std::int32_t stride, CellCode* cells, std::int32_t index,
                       std::int32_t count) {
  std::int32_t candidate = index;
  for (const std::int32_t step : {-stride, 1, stride, -1}) {
    for (std::int32_t i = index + step; cells[i] > WALL; i += step) {
      if (cells[i] == UNDECIDED) {
        ++count;
        candidate = i;
      }
    }
    if (count > 1) return false;
  }
  if (count != 1) return false;
  place_light(stride, cells, candidate);
  return true;
}

// Propagates a hypothesis on the scratch board until the rules find nothing
// more, and tells whether it broke the board.
bool leads_to_contradiction(std::int32_t width, std::int32_t height, std::int32_t stride,
                            CellCode* scratch) {
  do {
    counters::rule_sweep_pass();
  } while (rule_sweep(width, height, stride, scratch) == 1);
  return has_contradiction(width, height, stride, scratch) == 1;
}

// Tries a light, then NO_LIGHT, on the UNDECIDED cell at `index`, each on a
// fresh copy of the board, and writes back the one value left when the other
// breaks the board. Everything else derived on the copy is dropped.
std::int32_t lookahead(std::int32_t width, std::int32_t height, std::int32_t stride,
                       CellCode* cells, std::int32_t byte_size, CellCode* scratch,
                       std::int32_t index) {
  counters::lookahead();
  const auto bytes = static_cast<std::size_t>(byte_size);
  std::memcpy(scratch, cells, bytes);
  place_light(stride, scratch, index);
  if (leads_to_contradiction(width, height, stride, scratch)) {
    cells[index] = NO_LIGHT;
    return 1;
  }
  std::memcpy(scratch, cells, bytes);
  scratch[index] = NO_LIGHT;
  if (leads_to_contradiction(width, height, stride, scratch)) {
    place_light(stride, cells, index);
    return 1;
  }
  return 0;
}

std::int32_t sweep(std::int32_t width, std::int32_t height, std::int32_t stride, CellCode* cells,
                   std::int32_t byte_size, CellCode* scratch) {
  std::int32_t changed = 0;
  for (std::int32_t r = 1; r <= height; ++r) {
    for (std::int32_t c = 1; c <= width; ++c) {
      const std::int32_t index = r * stride + c;
      const CellCode code = cells[index];
      if (code <= CLUE_4) {
        if (apply_clue_rules(stride, cells, index) == 1) changed = 1;
      } else if (code == NO_LIGHT) {
        // Only one UNDECIDED cell left that can light this one: it needs the light.
        if (light_sole_source(stride, cells, index, 0)) changed = 1;
      } else if (code == UNDECIDED) {
        // Seeing no other UNDECIDED cell, it can only be lit by a light of its own.
        if (light_sole_source(stride, cells, index, 1) ||
            lookahead(width, height, stride, cells, byte_size, scratch, index) == 1) {
          changed = 1;
        }
      }
    }
  }
  return changed;
}

}  // namespace

std::int32_t trial_sweep(std::int32_t width, std::int32_t height, std::int32_t stride,
                         CellCode* cells, std::int32_t byte_size) {
  counters::trial_sweep();
  // One scratch board serves every lookahead of the call.
  CellCode* scratch = allocate_board(byte_size);
  if (scratch == nullptr) return 0;
  const std::int32_t changed = sweep(width, height, stride, cells, byte_size, scratch);
  release_board(scratch);
  return changed;
}

}  // namespace akari
