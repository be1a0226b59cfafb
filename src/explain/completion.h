// The explainer's one call into the solver, kept to this function so that
// the solver behind it can change in one place.
#pragma once

#include <cstdint>
#include <vector>

#include "board/board.h"

namespace akari::explain::detail {

enum class Completion { kFound, kNone, kOutOfMemory };

// A completion of `board` (a framed board whose LIGHT, LIT and NO_LIGHT
// cells are settled, every LIT cell on a light's ray): on kFound, `solution`
// holds a solved board that keeps every settled cell.
Completion complete(std::int32_t width, std::int32_t height, const std::vector<CellCode>& board,
                    std::vector<CellCode>& solution);

}  // namespace akari::explain::detail
