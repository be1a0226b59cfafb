// The search on the engine (solver/engine.h): memory for the board's cells
// once, plus the learned clauses; no recursion and no copy of the board per
// level.
#pragma once

#include "board/board.h"
#include "solver/outcome.h"

namespace akari {

class Engine;

// Finds the solution of `board` (never changed) whose lights, read in
// row-major order with a light above none, are greatest, and copies it,
// frame included, into `result` (board.byte_size bytes), which is written on
// kSolved only. The board's LIGHT, LIT and NO_LIGHT cells are taken as
// settled: a light, and no light on the other two; every open cell must end
// up lit. That is the reading of the plain search for every board whose LIT
// cells lie on a light's lighting walk, as the deduction rules leave them.
Outcome search_solution(const Board& board, CellCode* result);

// The same search, going on from `engine` where deduce() left it loaded and
// settled on this board (nothing is loaded again), and loading it from the
// board where it holds nothing.
Outcome search_solution(Engine& engine, const Board& board, CellCode* result);

}  // namespace akari
