// Puzzles with exactly one solution, made from a seed: the same seed and
// options make the same puzzle on every platform.
#pragma once

#include <cstdint>

#include "akari/analyse.h"
#include "akari/puzzle.h"

namespace akari::generate {

enum class Symmetry { kNone, kHalfTurn, kQuarterTurn };

// The level the puzzle must need, as akari-check reports it; kAny takes what
// removing the numbers leaves.
enum class Target { kAny, kRules, kLookahead, kSearch };

struct Options {
  std::int32_t width = 10;
  std::int32_t height = 10;
  std::uint64_t seed = 1;
  Symmetry symmetry = Symmetry::kNone;
  double walls = 0.2;
  Target target = Target::kAny;
  // 1-5: the hardest tier that the step explainer's easiest path needs
  // (basic, pattern, trial, nested, guess) must be exactly this; 0: any.
  std::int32_t tier = 0;
  std::int32_t attempts = 0;  // 0: attempt_budget(*this)
  // How many attempts run at once where a puzzle takes many of them (the
  // search level, tiers 4 and 5); 0: one per processor. The puzzle does not
  // depend on it.
  std::int32_t threads = 0;
};

enum class Result { kMade, kNotFound, kOutOfMemory };

// Makes a puzzle (walls and open cells, no marks) and tells the level of
// reasoning it needs. Requires a size that fits the solver, and a square
// board for Symmetry::kQuarterTurn.
Result make_puzzle(const Options& options, Puzzle& puzzle, Level& level);

}  // namespace akari::generate
