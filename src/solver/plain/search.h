#pragma once

#include <cstdint>

#include "board/board.h"
#include "solver/outcome.h"

namespace akari {

// The plain depth-first search, each level on a copy of the board. It reads
// a board the way the deduction rules and the contradiction check do, so it
// is the search for boards whose puzzle file gave LIGHT, LIT or NO_LIGHT
// cells of its own (a given LIGHT lights nothing beyond itself, a given LIT
// needs no light); the engine's search, its fast twin, serves every other
// board and is tested against it.
//
// `cells` is never changed. Each level checks its board with
// has_contradiction, accepts it when no NO_LIGHT or UNDECIDED cell is left,
// and otherwise branches on the first UNDECIDED cell: a light first, then
// NO_LIGHT, each on a fresh copy swept once by search_rule_sweep. Each level
// owns one scratch board of byte_size bytes, released on every path. On
// success copies the whole solved array, frame included, into `result` and
// returns kSolved; `result` is not written otherwise. Returns kNoSolution
// when there is none, and kOutOfMemory, holding
// nothing, as soon as the heap refuses a scratch board or the table of
// levels: a refusal is no dead end, so the search does not go on as if it
// were one. The levels are kept on the heap, so the depth, up to one level
// per UNDECIDED cell, does not grow the machine stack.
Outcome plain_search_solution(std::int32_t width, std::int32_t height, std::int32_t stride,
                              const CellCode* cells, CellCode* result, std::int32_t byte_size);

}  // namespace akari
