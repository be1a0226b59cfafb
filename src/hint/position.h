// A position on the framed board (board/board.h), as the step explainer
// reads it.
#pragma once

#include <vector>

#include "akari/puzzle.h"
#include "board/board.h"

namespace akari::hint {

// The walls of `position`, LIGHT on each light (a light mark or code 6),
// NO_LIGHT on each no-light mark (a no-light mark or code 7 or 8), and
// UNDECIDED on every other open cell.
std::vector<CellCode> position_board(const Puzzle& position);

}  // namespace akari::hint
