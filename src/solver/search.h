#pragma once

#include <cstdint>

#include "board/board.h"

namespace akari {

// Depth-first search from `cells`, which is never changed. Each level checks
// its board with has_contradiction, accepts it when no NO_LIGHT or UNDECIDED
// cell is left, and otherwise branches on the first UNDECIDED cell: a light
// first, then NO_LIGHT, each on a fresh copy swept once by search_rule_sweep.
// Each level owns one scratch board of byte_size bytes, released on every
// path. On success copies the whole solved array, frame included, into
// `result` and returns 1; `result` is not written otherwise. Returns 0 when
// no solution was found, when the heap refused a level's scratch board (that
// branch then counts as failed and the level above goes on), or when the
// table of levels could not be had. The levels are kept on the heap, so the
// depth, up to one level per UNDECIDED cell, does not grow the machine stack.
std::int32_t search_solution(std::int32_t width, std::int32_t height,
                             std::int32_t stride, const CellCode* cells,
                             CellCode* result, std::int32_t byte_size);

}  // namespace akari
