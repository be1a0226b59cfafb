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
std::int32_t trial_sweep(std::int32_t width, std::int32_t height,
                         std::int32_t stride, CellCode* cells,
                         std::int32_t byte_size);

// trial_sweep is one of the two sweeps below, by board size; both give the
// same result and board, and take and release one scratch board as above.
// They are declared for the tests, which hold each against the other.
//
// As first written: every hypothesis on a fresh copy of the board,
// propagated by whole rule_sweep passes and judged by a whole
// has_contradiction. Used for the smallest boards.
std::int32_t trial_sweep_copying(std::int32_t width, std::int32_t height,
                                 std::int32_t stride, CellCode* cells,
                                 std::int32_t byte_size);

// With bookkeeping that keeps propagation to the cells a write concerns
// (see trial_sweep.cpp). Also takes one block of plain heap memory for it;
// where that cannot be had, it works as trial_sweep_copying does.
std::int32_t trial_sweep_tracked(std::int32_t width, std::int32_t height,
                                 std::int32_t stride, CellCode* cells,
                                 std::int32_t byte_size);

}  // namespace akari
