// What a setter asks of a puzzle: how many solutions, where they differ, and
// how much reasoning it takes. The counts and the cells come from the search
// engine (solver/engine.h), the level from the deduction stage's own sweeps.
#pragma once

#include <cstdint>
#include <vector>

#include "akari/analyse.h"
#include "explain/explain.h"
#include "puzzle/puzzle.h"

namespace akari::check {

using Level = akari::Level;

// Where a run of sweeps stopped.
enum class Outcome { kSolved, kContradiction, kStuck };

// Runs rule_sweep on `board` (a copy of the puzzle's cells, or a board a
// sweep already worked on) until it changes nothing, and judges the result.
Outcome sweep_rules(const FramedBoard& puzzle, std::vector<CellCode>& board);

// The same with trial_sweep.
Outcome sweep_lookahead(const FramedBoard& puzzle, std::vector<CellCode>& board);

// The rules first, then the lookahead.
Level reasoning_level(const FramedBoard& puzzle);

// Whether `board` solves `puzzle`, judged from the rules of the puzzle
// alone: walls as in the puzzle, every open cell LIGHT or LIT, no two lights
// in sight of each other, every open cell lit, every number met.
bool solves(const FramedBoard& puzzle, const std::vector<CellCode>& board);

// A solution as the set of its lights: lights[i] for each index of the
// framed board.
using Lights = std::vector<bool>;

struct Count {
  std::int64_t solutions = 0;  // found, at most cap + 1
  Lights greatest;             // the first solution found (engine order), when any
  Lights second;               // the second, when any
  std::int64_t decisions = 0;  // the engine's decisions for the whole count
};

// The results below are false only when memory ran out.

// Counts the solutions up to cap + 1, so that `solutions <= cap` tells that
// the count is exact.
bool count_solutions(const FramedBoard& puzzle, std::int64_t cap, Count& count);

// The cells that are not the same in every solution (a light in one, none in
// another), given the greatest solution and another one.
bool undetermined_cells(const FramedBoard& puzzle, const Lights& greatest, const Lights& other,
                        std::vector<bool>& undetermined);

// Everything akari-check reports.
struct Report {
  std::int64_t cap = 2;
  Count count;
  std::vector<bool> undetermined;  // filled when there are several solutions
  Level level = Level::kSearch;
  // The easiest path (explain/explain.h): its steps, why it ends and its
  // difficulty. A puzzle with several solutions or none has a walkthrough
  // that stops where reasoning stops.
  explain::Walkthrough walkthrough;
};

bool analyse(const FramedBoard& puzzle, std::int64_t cap, Report& report);

}  // namespace akari::check
