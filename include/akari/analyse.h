// What a setter asks of a puzzle: how many solutions, where they differ, and
// how much reasoning it takes; akari-check reports exactly this.
#pragma once

#include <cstdint>
#include <vector>

#include "akari/puzzle.h"

namespace akari {

// The least reasoning that settles a puzzle: solves it, or shows that it has
// no solution. A puzzle with several solutions is never settled by
// reasoning, which only ever draws conclusions true of every solution.
enum class Level {
  kRules,      // rule_sweep repeated until it changes nothing
  kLookahead,  // trial_sweep (the rules and a one-cell lookahead) likewise
  kSearch,     // neither: the search engine has to guess
};

struct Analysis {
  std::int64_t solutions = 0;  // counted up to cap + 1
  bool exact = false;          // solutions <= cap: the count is the number of solutions
  Level level = Level::kSearch;
  // One a cell, row by row: a light in the greatest solution (when any)...
  std::vector<bool> lights;
  // ...and, with several solutions, the cells where two solutions differ.
  std::vector<bool> undetermined;
};

// Analyses a puzzle (codes 0-5 and 9; marks are ignored) that fits the
// solver. Returns false when memory ran out.
bool analyse(const Puzzle& puzzle, std::int64_t cap, Analysis& analysis);

// "rules", "lookahead" or "search".
const char* level_name(Level level);

}  // namespace akari
