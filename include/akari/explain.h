// The walkthrough akari-check --steps prints: a puzzle solved as a person
// would, always taking the easiest step that applies, each step with its
// rule, its tier, the cells it settles and the cells it rests on.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "akari/puzzle.h"

namespace akari {

// The ladder of tiers, easiest first: one number or one cell; a number with
// its surroundings; a trial (assume a value, reach a contradiction); a trial
// with trials inside; a guess, checked by the solver.
enum class Tier : std::int32_t { kBasic = 1, kPattern = 2, kTrial = 3, kNested = 4, kGuess = 5 };

// A cell, row and column counted from 1.
struct Place {
  std::int32_t row = 0;
  std::int32_t column = 0;
};

struct ExplainedStep {
  std::string rule;  // its stable name: "number-needs-all", "trial", ...
  Tier tier = Tier::kBasic;
  std::vector<Place> lights;   // the cells it settles with a light, row-major
  std::vector<Place> none;     // the cells it settles without one, row-major
  std::vector<Place> because;  // what it rests on: walls and earlier steps' cells
  std::string text;            // "r3c5 light: the 3 at r3c4 ... (number-needs-all)"
};

struct Explanation {
  std::vector<ExplainedStep> steps;
  // Why it ends: "solved", "no-solution" or "several-solutions"; a puzzle
  // with several solutions or none stops where reasoning stops.
  std::string outcome;
  std::string end;  // the same in words: "solved", "no solution: r3c2 can no longer be lit", ...
  std::int32_t tier = 0;                         // the highest tier of a step; 0 without steps
  std::array<std::int64_t, 5> steps_per_tier{};  // steps of each tier, basic first
};

// Explains a puzzle (codes 0-5 and 9; marks are ignored) that fits the
// solver. Returns false when memory ran out.
bool explain_puzzle(const Puzzle& puzzle, Explanation& explanation);

}  // namespace akari
