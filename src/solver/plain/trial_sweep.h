#pragma once

#include <cstdint>

#include "board/board.h"

namespace akari {

// One row-major deduction pass over the board, in place: numbered walls get
// apply_clue_rules, NO_LIGHT cells single_source, UNDECIDED cells
// single_source and, where that decides nothing, a one-cell lookahead on a
// scratch board (light, then NO_LIGHT, each propagated by rule_sweep to a
// fixed point and tested by has_contradiction). Only the looked-at cell is
// ever written back. Takes one scratch board of byte_size bytes for the whole
// call. Returns 1 if the board changed, else 0 (also when no scratch board
// could be had, with the board untouched).
std::int32_t trial_sweep(std::int32_t width, std::int32_t height, std::int32_t stride,
                         CellCode* cells, std::int32_t byte_size);

}  // namespace akari
