// Puzzles with exactly one solution, made from a seed.
//
// One attempt:
//   1. walls: each cell (with its rotational partners) becomes a wall with
//      the chance --walls;
//   2. a solution: open cells in random order, a light on each one still dark;
//   3. every wall gets the number of lights beside it;
//   4. while the puzzle is not settled at the wanted level (or, without a
//      level, while it has another solution), a cell the reasoning could not
//      decide (or where the other solution differs) becomes a wall, with its
//      partners; lights lost with it are replaced and the numbers recounted;
//   5. numbers, in random order, become plain walls wherever the puzzle stays
//      unique and within the level;
//   6. the result must need exactly the level asked for; else the next
//      attempt, from the next seed of the sequence, starts over.
#pragma once

#include <cstdint>

#include "check/analysis.h"
#include "puzzle/puzzle.h"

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
  std::int32_t attempts = 0;  // 0: attempt_budget(*this)
};

// How many attempts generate() makes when Options::attempts is 0: 200, and
// for kSearch more on smaller boards, where a puzzle that needs search is
// rare (at 10x10 about one attempt in 20,000 ends with one), as many as
// 10^8 / cells^1.5 allow, at most 100,000: about 30 s of attempts at 10x10
// and less above it, so that a seed fails to make one less than once in a
// hundred times.
std::int32_t attempt_budget(const Options& options);

struct Generated {
  Puzzle puzzle;
  check::Lights solution;  // indexed as the cells of frame(puzzle)
  check::Level level = check::Level::kSearch;
  std::int32_t attempts = 0;  // attempts used, the successful one included
};

enum class Result { kMade, kNotFound, kOutOfMemory };

// Requires a size that fits the solver, and a square board for kQuarterTurn.
Result generate(const Options& options, Generated& out);

}  // namespace akari::generate
