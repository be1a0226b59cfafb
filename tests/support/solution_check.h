// Test helpers that know the puzzle's rules and nothing of the solver: a
// checker for a finished board, and a plain backtracking solver.
//
// Both take a framed board of walls (codes 0 to 5) and UNDECIDED cells, as a
// puzzle file gives it, with the layout of board.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/board.h"

namespace akari::testing {

// Whether `solution` solves `puzzle`: the frame and every wall as in the
// puzzle, every open cell LIGHT or LIT, no light on another light's row or
// column segment, every open cell seen by a light (or holding one), and every
// numbered wall with exactly its number of orthogonal lights. Returns "" when
// it does, else what is wrong.
std::string solution_fault(std::int32_t width, std::int32_t height, const CellCode* puzzle,
                           const CellCode* solution);

// The first solution of `puzzle` in the order that tries, at each open cell
// in row-major order, a light before none: lights[i] for every index of the
// framed array. Returns 1 when found, 0 when the puzzle has no solution, -1
// when more than `budget` cells were decided without an answer.
int first_solution(std::int32_t width, std::int32_t height, const CellCode* puzzle,
                   std::vector<bool>& lights, long budget);

// Every solution of `puzzle` by the same search, stopping after `limit`.
struct SolutionCount {
  long solutions = 0;  // at most `limit`; -1 when the budget ran out
  // Over the solutions counted, indexed like the framed array: the cells
  // that hold a light in one and none in another.
  std::vector<bool> undetermined;
};
SolutionCount count_solutions(std::int32_t width, std::int32_t height, const CellCode* puzzle,
                              long limit, long budget);

}  // namespace akari::testing
