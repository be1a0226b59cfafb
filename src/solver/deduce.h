#pragma once

#include <cstdint>

#include "board/board.h"

namespace akari {

// The deduction stage, in place: settles every cell that the five rules and
// one-cell lookahead can decide, and leaves the board as repeating
// trial_sweep until it answers 0 leaves it.
//
// `given_state`: the puzzle file gave LIGHT, LIT or NO_LIGHT cells of its
// own. Such a board is read as trial_sweep reads it (a given LIGHT lights
// nothing beyond itself), so it gets exactly that repetition. Every other
// board is settled on the engine (Engine::settle_by_lookahead), which reaches
// the same board without re-deriving the board's own consequences for every
// hypothesis; where that board holds a contradiction, or the engine cannot
// have its memory, the repetition of trial_sweep runs instead, so that the
// board left is the same in every case.
void deduce(std::int32_t width, std::int32_t height, std::int32_t stride, CellCode* cells,
            std::int32_t byte_size, bool given_state);

}  // namespace akari
