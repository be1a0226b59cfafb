// Generated puzzles held against paths that share no code with the
// generator: the brute force of tests/support on small boards, the
// plain search and the plain sweeps (solver/plain) on larger ones.
#include <gtest/gtest.h>

#include <chrono>
#include <new>
#include <string>
#include <thread>
#include <tuple>

#include "check/analysis.h"
#include "explain/explain.h"
#include "generate/generator.h"
#include "generate/random.h"
#include "puzzle/notation.h"
#include "solver/plain/rules.h"
#include "solver/plain/search.h"
#include "solver/plain/trial_sweep.h"
#include "support/run.h"
#include "support/solution_check.h"

namespace akari::generate {
namespace {

using check::Level;

// Fails the test (and returns an empty puzzle) when no puzzle was made.
Generated make(std::int32_t w, std::int32_t h, std::uint64_t seed, Target target,
               Symmetry symmetry = Symmetry::kNone, double walls = 0.2) {
  Options o;
  o.width = w;
  o.height = h;
  o.seed = seed;
  o.target = target;
  o.symmetry = symmetry;
  o.walls = walls;
  Generated g;
  EXPECT_EQ(generate(o, g), Result::kMade);
  return g;
}

// The least reasoning of the plain sweeps that solves the puzzle.
Level reference_level(const FramedBoard& p) {
  std::vector<CellCode> board = p.cells;
  while (rule_sweep(p.width, p.height, p.stride, board.data()) != 0) {
  }
  auto solved = [&] {
    std::vector<CellCode> b = board;
    for (CellCode& c : b)
      if (c == NO_LIGHT) c = UNDECIDED;  // an unlit cell: not solved
    return testing::solution_fault(p.width, p.height, p.cells.data(), b.data()).empty();
  };
  if (solved()) return Level::kRules;
  while (trial_sweep(p.width, p.height, p.stride, board.data(), p.byte_size()) != 0) {
  }
  return solved() ? Level::kLookahead : Level::kSearch;
}

Level level_of(Target t) {
  return t == Target::kRules       ? Level::kRules
         : t == Target::kLookahead ? Level::kLookahead
                                   : Level::kSearch;
}

struct Small {
  Target target;
  std::int32_t w, h;
  std::uint64_t seed;
};

// "rules_5x6_seed1": the test name, as CTest shows it.
void PrintTo(const Small& k, std::ostream* os) {
  constexpr const char* kTargets[] = {"any", "rules", "lookahead", "search"};
  *os << kTargets[static_cast<int>(k.target)] << "_" << k.w << "x" << k.h << "_seed" << k.seed;
}

class SmallPuzzles : public ::testing::TestWithParam<Small> {};

// Small boards: the brute force finds exactly the generator's solution and
// nothing else, and (without a level to keep numbers for) every number is
// needed: without it there is another solution.
TEST_P(SmallPuzzles, UniqueAndNoNumberRedundant) {
  const auto [target, w, h, seed] = GetParam();
  const Generated g = make(w, h, seed, target);
  const FramedBoard p = frame(g.puzzle);
  ASSERT_EQ(p.width, w);
  SCOPED_TRACE(format_puzzle_file(g.puzzle));
  const testing::SolutionCount brute =
      testing::count_solutions(w, h, p.cells.data(), 2, 50'000'000);
  ASSERT_EQ(brute.solutions, 1);
  std::vector<bool> lights;
  ASSERT_EQ(testing::first_solution(w, h, p.cells.data(), lights, 50'000'000), 1);
  for (std::size_t i = 0; i < lights.size(); ++i)
    if (p.is_open(static_cast<std::int32_t>(i))) {
      EXPECT_EQ(lights[i], g.solution[i]) << i;
    }
  if (target != Target::kAny) {
    EXPECT_EQ(reference_level(p), level_of(target));
  }
  if (target != Target::kAny && target != Target::kSearch) return;
  for (std::size_t i = 0; i < p.cells.size(); ++i) {
    if (p.cells[i] > CLUE_4) continue;
    FramedBoard fewer = p;
    fewer.cells[i] = WALL;
    EXPECT_EQ(testing::count_solutions(w, h, fewer.cells.data(), 2, 50'000'000).solutions, 2)
        << "the number at " << i << " is redundant";
  }
}

// Few small puzzles need search; 6x6 from seed 1 does. One column and two
// columns: the narrowest boards, without and with room for the selectors
// that keep_needed_numbers() puts below the board.
INSTANTIATE_TEST_SUITE_P(
    LevelsAndSeeds, SmallPuzzles,
    ::testing::Values(Small{Target::kAny, 5, 6, 1}, Small{Target::kAny, 6, 5, 2},
                      Small{Target::kAny, 4, 7, 3}, Small{Target::kAny, 1, 9, 4},
                      Small{Target::kAny, 2, 8, 5}, Small{Target::kRules, 5, 6, 1},
                      Small{Target::kRules, 6, 5, 2}, Small{Target::kRules, 7, 4, 3},
                      Small{Target::kLookahead, 5, 6, 1}, Small{Target::kLookahead, 6, 5, 2},
                      Small{Target::kLookahead, 6, 6, 3}, Small{Target::kSearch, 6, 6, 1}));

// The generator's solution solves the puzzle, and the plain search finds no
// solution once any one cell is set against it.
void expect_unique_by_plain_search(const Generated& g) {
  const FramedBoard p = frame(g.puzzle);
  std::vector<CellCode> solved = p.cells;
  for (std::size_t i = 0; i < solved.size(); ++i)
    if (p.is_open(static_cast<std::int32_t>(i))) solved[i] = g.solution[i] ? LIGHT : LIT;
  ASSERT_EQ(testing::solution_fault(p.width, p.height, p.cells.data(), solved.data()), "");
  std::vector<CellCode> result(p.cells.size());
  for (std::size_t i = 0; i < p.cells.size(); ++i) {
    if (!p.is_open(static_cast<std::int32_t>(i))) continue;
    std::vector<CellCode> other = p.cells;
    if (g.solution[i]) {
      other[i] = NO_LIGHT;
    } else {
      place_light(p.stride, other.data(), static_cast<std::int32_t>(i));
    }
    EXPECT_EQ(plain_search_solution(p.width, p.height, p.stride, other.data(), result.data(),
                                    p.byte_size()),
              Outcome::kNoSolution)
        << "another solution with cell " << i << " changed";
  }
}

// Larger boards: unique by the plain search, which finds no solution
// once any one cell is set against the generator's solution; the level as
// the plain sweeps see it.
TEST(LargerPuzzles, UniqueByThePlainSearch) {
  const struct {
    std::int32_t w, h;
    Target target;
    Symmetry symmetry;
  } cases[] = {
      {12, 12, Target::kLookahead, Symmetry::kQuarterTurn},
      {15, 10, Target::kAny, Symmetry::kHalfTurn},
      {14, 14, Target::kRules, Symmetry::kNone},
  };
  for (const auto& k : cases) {
    const Generated g = make(k.w, k.h, 11, k.target, k.symmetry);
    const FramedBoard p = frame(g.puzzle);
    ASSERT_EQ(p.width, k.w);
    SCOPED_TRACE(format_puzzle_file(g.puzzle));
    if (k.target != Target::kAny) {
      EXPECT_EQ(reference_level(p), level_of(k.target));
    }
    expect_unique_by_plain_search(g);
  }
}

// No wall to start with: every wall comes from settling a board whose
// solutions are the permutations of its rows, which a search deciding dark
// cells first never got through (12x12 ran for minutes).
TEST(LargerPuzzles, FromABoardWithoutWalls) {
  const Generated g = make(16, 16, 1, Target::kAny, Symmetry::kNone, 0.0);
  SCOPED_TRACE(format_puzzle_file(g.puzzle));
  expect_unique_by_plain_search(g);
}

// The default size at the search level: a puzzle that needs search is rare
// there (some seeds take tens of thousands of attempts; seed 26, 621, is
// among the quick ones, which keeps this test short under the sanitizers),
// but the attempt budget of the search level makes room for it. Unique by
// the plain search, and neither the plain rules nor the plain lookahead
// settle it.
TEST(LargerPuzzles, DefaultSizeAtTheSearchLevel) {
  Options o;
  o.seed = 26;
  o.target = Target::kSearch;
  EXPECT_GE(attempt_budget(o), 100000);
  Generated g;
  ASSERT_EQ(generate(o, g), Result::kMade);
  const FramedBoard p = frame(g.puzzle);
  SCOPED_TRACE(format_puzzle_file(g.puzzle));
  EXPECT_EQ(reference_level(p), Level::kSearch);
  expect_unique_by_plain_search(g);
}

// Skipping n numbers of the sequence lands where n calls of next() do,
// whatever the seed (the additions wrap).
TEST(Random, SkipGoesWhereNextGoes) {
  for (const std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{42}, ~std::uint64_t{0} - 3}) {
    Random walked(seed);
    for (std::uint64_t n = 0; n < 100; ++n) {
      Random skipped(seed);
      skipped.skip(n);
      EXPECT_EQ(skipped.next(), walked.next()) << "seed " << seed << ", " << n << " skipped";
    }
  }
}

// first_attempt() on attempts that end in an order of their own: it ends as
// running them one after another would, on any number of threads. Attempt
// 35 takes 2 ms, 36 takes 4 ms, and 37 ends at once, so that on several
// threads they end in the order 37, 35, 36: neither the first to end nor
// the last is the answer.
TEST(Threads, FirstAttemptAsOneAfterAnother) {
  struct Case {
    const char* name;
    std::int32_t attempts;
    std::int32_t out_of_memory, throws;  // attempts that do so; -1: none
    Result result;
    std::int32_t used;  // out.attempts
  };
  const Case cases[] = {
      {"made", 100, -1, -1, Result::kMade, 36},
      {"budget runs out first", 30, -1, -1, Result::kNotFound, 0},
      {"out of memory before", 100, 12, -1, Result::kOutOfMemory, 13},
      {"throws after", 100, -1, 50, Result::kMade, 36},
  };
  for (const Case& k : cases)
    for (const std::int32_t threads : {1, 2, 3, 8}) {
      SCOPED_TRACE(::testing::Message() << k.name << ", " << threads << " threads");
      const AttemptFunction attempt = [&k](std::int32_t a, Generated& made) {
        const std::int32_t ms = a == 35 ? 2 : a == 36 ? 4 : 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        if (a == k.throws) throw std::bad_alloc();
        if (a == k.out_of_memory) return Result::kOutOfMemory;
        if (a < 35 || a > 37) return Result::kNotFound;
        made.solution.assign(static_cast<std::size_t>(a), true);  // tells the attempts apart
        return Result::kMade;
      };
      Generated out;
      ASSERT_EQ(first_attempt(k.attempts, threads, attempt, out), k.result);
      if (k.result == Result::kNotFound) continue;
      EXPECT_EQ(out.attempts, k.used);
      if (k.result == Result::kMade) {
        EXPECT_EQ(out.solution.size(), 35u);
      }
    }
  // An exception ends it like an answer, at its place in the order.
  for (const std::int32_t threads : {1, 4}) {
    Generated out;
    EXPECT_THROW(first_attempt(
                     100, threads,
                     [](std::int32_t a, Generated&) {
                       if (a == 20) throw std::bad_alloc();
                       return a == 35 ? Result::kMade : Result::kNotFound;
                     },
                     out),
                 std::bad_alloc);
  }
}

// The generator on several threads: the puzzle, and the count of attempts,
// of the attempts one after another (160 of them for this seed).
TEST(Threads, TheSamePuzzleOnSeveralThreads) {
  Options o;
  o.width = o.height = 6;
  o.seed = 1;
  o.target = Target::kSearch;
  o.threads = 1;
  Generated alone;
  ASSERT_EQ(generate(o, alone), Result::kMade);
  EXPECT_GT(alone.attempts, 100);
  o.threads = 3;
  Generated g;
  ASSERT_EQ(generate(o, g), Result::kMade);
  EXPECT_EQ(format_puzzle_file(g.puzzle), format_puzzle_file(alone.puzzle));
  EXPECT_EQ(g.solution, alone.solution);
  EXPECT_EQ(g.attempts, alone.attempts);
}

// --tier: the puzzle is unique by the brute force, and the explainer's
// easiest path needs exactly that tier (tiers 1-3 by the road of reasoning,
// 4 by the road of uniqueness, from a seed that finds it soon), with a
// --level beside it or not.
TEST(Tiers, ExactlyTheTierAskedFor) {
  const struct {
    std::int32_t tier, w, h;
    std::uint64_t seed;
    Target target;
  } cases[] = {
      {1, 6, 6, 1, Target::kAny},   {2, 7, 7, 2, Target::kAny},       {3, 8, 8, 3, Target::kAny},
      {2, 7, 6, 4, Target::kRules}, {3, 8, 7, 5, Target::kLookahead}, {4, 10, 10, 11, Target::kAny},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "tier " << k.tier << " seed " << k.seed);
    Options o;
    o.width = k.w;
    o.height = k.h;
    o.seed = k.seed;
    o.tier = k.tier;
    o.target = k.target;
    Generated g;
    ASSERT_EQ(generate(o, g), Result::kMade);
    const FramedBoard p = frame(g.puzzle);
    SCOPED_TRACE(format_puzzle_file(g.puzzle));
    EXPECT_EQ(testing::count_solutions(k.w, k.h, p.cells.data(), 2, 50'000'000).solutions, 1);
    EXPECT_EQ(explain::explain(k.w, k.h, p.cells).difficulty.tier, k.tier);
    if (k.target != Target::kAny) {
      EXPECT_EQ(reference_level(p), level_of(k.target));
    }
  }
}

// Rotating the board by the symmetry maps walls onto walls.
TEST(Symmetry, WallsMapOntoWalls) {
  for (const Symmetry s : {Symmetry::kHalfTurn, Symmetry::kQuarterTurn}) {
    const FramedBoard p = frame(make(9, 9, 5, Target::kAny, s, 0.3).puzzle);
    for (std::int32_t r = 0; r < 9; ++r)
      for (std::int32_t c = 0; c < 9; ++c) {
        const bool wall = !p.is_open(p.at(r + 1, c + 1));
        EXPECT_EQ(wall, !p.is_open(p.at(9 - r, 9 - c))) << r << "," << c;
        if (s == Symmetry::kQuarterTurn) {
          EXPECT_EQ(wall, !p.is_open(p.at(c + 1, 9 - r))) << r << "," << c;
        }
      }
  }
}

}  // namespace
}  // namespace akari::generate
