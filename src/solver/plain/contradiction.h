#pragma once

#include <cstdint>

#include "board/board.h"

namespace akari {

// Tells whether the board has gone wrong in a way no later decision can mend.
// Judges the puzzle cells in row-major order and stops at the first fault:
//   numbered wall n: L > n or L + U < n (L lights, U UNDECIDED neighbours);
//   LIGHT: another LIGHT on one of its rays;
//   NO_LIGHT: no LIGHT and no UNDECIDED cell on any of its rays.
// WALL, LIT and UNDECIDED cells are never judged. Reads only; returns 1 on a
// contradiction, else 0 (also when width or height is below 1).
std::int32_t has_contradiction(std::int32_t width, std::int32_t height, std::int32_t stride,
                               const CellCode* cells);

}  // namespace akari
