#pragma once

#include <cstdint>

#include "board/board.h"

namespace akari {

class Engine;

// What search_solution and plain_search_solution answer.
inline constexpr std::int32_t kSearchSolved = 1;        // the solution is in `result`
inline constexpr std::int32_t kSearchNoSolution = 0;    // there is none
inline constexpr std::int32_t kSearchOutOfMemory = -1;  // the heap refused; nothing is known

// Finds the solution of the board `cells` (never changed) whose lights, read
// in row-major order with a light above none, are greatest, and copies it,
// frame included, into `result`, which is written on kSearchSolved only. The
// board's LIGHT, LIT and NO_LIGHT cells are taken as settled: a light, and no
// light on the other two; every open cell must end up lit. That is the
// reading of the plain search for every board whose LIT cells lie on a
// light's lighting walk, as the deduction rules leave them.
//
// Works on the engine (solver/engine.h): memory for the board's cells once,
// plus the learned clauses; no recursion and no copy of the board per level.
std::int32_t search_solution(std::int32_t width, std::int32_t height, std::int32_t stride,
                             const CellCode* cells, CellCode* result, std::int32_t byte_size);

// The same search, going on from `engine` where deduce() left it loaded and
// settled on this board (nothing is loaded again), and loading it from
// `cells` where it holds nothing.
std::int32_t search_solution(Engine& engine, std::int32_t width, std::int32_t height,
                             std::int32_t stride, const CellCode* cells, CellCode* result,
                             std::int32_t byte_size);

}  // namespace akari
