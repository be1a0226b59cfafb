#pragma once

#include <cstdint>

#include "board/board.h"

namespace akari {

// The four numbered-wall rules on the numbered wall at `index`: counts its
// LIGHT (t) and UNDECIDED (u) neighbours once, applies the first of
// clue_saturated (t >= n), clue_fill (t + u == n), clue_one_spare
// (t + u == n + 1), then clue_diagonal_pair when n - t == 1.
// Changes the board in place; returns 1 if it changed a cell, else 0.
std::int32_t apply_clue_rules(std::int32_t stride, CellCode* cells, std::int32_t index);

// One row-major pass of the five rules: apply_clue_rules on numbered walls,
// single_source on NO_LIGHT and UNDECIDED cells. Every write is seen at once
// by later reads. Returns 1 if the board changed, else 0.
std::int32_t rule_sweep(std::int32_t width, std::int32_t height, std::int32_t stride,
                        CellCode* cells);

// The same pass as rule_sweep, except that single_source is applied to
// UNDECIDED cells only and nothing is reported.
void search_rule_sweep(std::int32_t width, std::int32_t height, std::int32_t stride,
                       CellCode* cells);

}  // namespace akari
