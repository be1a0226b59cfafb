// Puzzles with exactly one solution, made from a seed.
//
// One attempt:
//   1. walls: each cell (with its rotational partners) becomes a wall with
//      the chance --walls;
//   2. a solution: open cells in random order, a light on each one still dark;
//   3. every wall gets the number of lights beside it;
//   4. with --level rules or lookahead: while that reasoning does not settle
//      the puzzle, a cell it could not decide becomes a wall, with its
//      partners; lights lost with it are replaced and the numbers recounted;
//      then numbers, in random order, become plain walls wherever the
//      reasoning still settles the puzzle;
//   5. otherwise, by counterexamples on the free-order search, one engine
//      per wall layout. With --level search the attempt ends before the walls
//      settle unless the rules, on every wall numbered, leave 40 cells or two
//      fifths of the open cells undecided, and once they have settled unless
//      they leave 13 cells or 3/20 of them. Each other solution found splits
//      into parts that can each stand alone in the solution (cells that no
//      rule or number sees together). Every part of another solution of the
//      fully numbered puzzle gets a wall, until there is none; then, from the
//      walls alone, every part of another solution gets numbers where it
//      changes the count of lights, spread apart, until there is none. With
//      --level search the attempt ends here unless the rules, on the numbers
//      chosen, leave 20 cells or a quarter of the open cells undecided (fewer
//      almost never end at that level: taking numbers away below only leaves
//      the rules less to go on, and such puzzles come of layouts on which the
//      rules leave that much). Then, on one
//      engine where every number is switched on or off by a selector,
//      numbers are shown needed in batches (far apart, all left out at
//      once, a part that breaks one of them alone shows it needed), and the
//      rest, in random order, become plain walls wherever the puzzle stays
//      unique;
//   6. the result must need exactly the level asked for; else the next
//      attempt, from the next seed of the sequence, starts over.
// Where a puzzle takes many attempts (attempt_budget() above 200), they run
// on several threads at once, each from its own seed of the sequence; the
// puzzle is that of the first attempt of the sequence that made one, as
// when they run one after another.
// The seed's numbers come from Random (random.h) alone, and nothing depends
// on the order of an unordered container, so a seed makes the same puzzle on
// every platform.
#pragma once

#include <cstdint>
#include <functional>

#include "akari/generate.h"
#include "check/analysis.h"
#include "puzzle/puzzle.h"

namespace akari::generate {

// How many attempts generate() makes when Options::attempts is 0: 200, and
// for kSearch and tiers 4 and 5 more on smaller boards, where a puzzle that needs search is
// rare (at 10x10 about one attempt in 20,000 ends with one), as many as
// 10^8 / cells^1.5 allow, at most 100,000, and for kSearch, whose attempts
// mostly end early, twice that: about 30 s of attempts at 10x10 and less
// above it, so that a seed fails to make one less than once in a hundred
// times.
std::int32_t attempt_budget(const Options& options);

struct Generated {
  Puzzle puzzle;
  check::Lights solution;  // indexed as the cells of frame(puzzle)
  check::Level level = check::Level::kSearch;
  std::int32_t attempts = 0;  // attempts used, the successful one included
};

// Requires a size that fits the solver, and a square board for kQuarterTurn.
Result generate(const Options& options, Generated& out);

// One attempt, the a-th from 0: kMade with its puzzle in `made`, kNotFound,
// or kOutOfMemory.
using AttemptFunction = std::function<Result(std::int32_t a, Generated& made)>;

// Runs attempts 0, 1, ... below `attempts`, on `threads` threads at once
// where the platform has them, and ends as running them one after another
// would at the first that does not return kNotFound: with its result, its
// puzzle in `out` and out.attempts = a + 1, or its exception. Attempts after
// that one may have run, and count for nothing.
Result first_attempt(std::int32_t attempts, std::int32_t threads, const AttemptFunction& attempt,
                     Generated& out);

}  // namespace akari::generate
