#pragma once

#include "board/board.h"

namespace akari {

// The deduction stage, in place: settles every cell that the five rules and
// one-cell lookahead can decide, and leaves the board as repeating
// trial_sweep until it answers 0 leaves it. akari-check's reasoning level
// rests on it; the program's solve() needs none of it (solve.h).
//
// `given_state`: the board gives LIGHT, LIT or NO_LIGHT cells of its own
// (see gives_solving_codes in solve.h). Such a board is read as trial_sweep
// reads it (a given LIGHT lights nothing beyond itself), so it gets exactly
// that repetition, as it does when the heap refuses the engine its memory.
// Every other board is settled on the engine (Engine::settle_by_lookahead),
// which reaches the same board without re-deriving the board's own
// consequences for every hypothesis: on a published 100x100 puzzle, 8.6 s
// of plain trial sweeps (about 40 ms with the bookkeeping the trial sweep
// once had) become about 4 ms.
//
// One difference: where the lookahead shows that the board holds a
// contradiction (the puzzle has no solution), the engine stops there and
// leaves the board as it stood then, contradiction included, where the
// repeated trial sweep would go on settling cells for seconds on a large
// board. The search then finds no solution either way.
void deduce(Board& board, bool given_state);

}  // namespace akari
