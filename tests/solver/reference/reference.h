// The solver as first written: whole-board passes, a fresh copy of the board
// for every hypothesis and every search branch, a full contradiction scan
// each time. Kept in the test tree, unchanged, as the yardstick that the
// program's faster solver must match bit for bit (same results, same boards).
// It takes its boards from allocate_board like the program's solver.
#pragma once

#include <cstdint>

#include "board/board.h"

namespace akari::reference {

std::int32_t has_contradiction(std::int32_t width, std::int32_t height,
                               std::int32_t stride, const CellCode* cells);

std::int32_t apply_clue_rules(std::int32_t stride, CellCode* cells,
                              std::int32_t index);

std::int32_t rule_sweep(std::int32_t width, std::int32_t height,
                        std::int32_t stride, CellCode* cells);

void search_rule_sweep(std::int32_t width, std::int32_t height,
                       std::int32_t stride, CellCode* cells);

std::int32_t trial_sweep(std::int32_t width, std::int32_t height,
                         std::int32_t stride, CellCode* cells,
                         std::int32_t byte_size);

}  // namespace akari::reference
