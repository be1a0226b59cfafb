// Solving a puzzle: the solution whose lights, read in row-major order with
// a light above none, are greatest, the one the program akari prints.
#pragma once

#include "akari/puzzle.h"

namespace akari {

enum class Outcome {
  kSolved,       // a solution was found (and copied where the caller gave room)
  kNoSolution,   // there is none
  kOutOfMemory,  // the heap refused; nothing is known
};

// Solves `puzzle` (codes 0-9; marks are ignored). kSolved leaves in
// `solution` the solved puzzle: its walls, LIGHT on every light and LIT on
// every other open cell. A puzzle that gives codes 6-8 is read as akari
// reads it: a given LIGHT lights nothing beyond itself, a given LIT cell
// needs no light. The puzzle must fit the solver (fits_solver).
Outcome solve(const Puzzle& puzzle, Puzzle& solution);

}  // namespace akari
