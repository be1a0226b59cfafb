// akari-check's answers held against the brute force of tests/support, which
// shares no code with the engine or the deduction stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

#include "check/analysis.h"
#include "check/report.h"
#include "puzzle/notation.h"
#include "support/run.h"
#include "support/solution_check.h"

namespace akari::check {
namespace {

FramedBoard load(const std::string& path) {
  const ReadResult r = read_source(path, Notation::kPuzzleFile, CodePolicy::kPuzzleCodes);
  EXPECT_TRUE(r.puzzle) << format_error(path, r.error);
  return r.puzzle ? frame(*r.puzzle) : FramedBoard{};
}

std::string puzzle_file(const FramedBoard& p) { return format_puzzle_file(unframe(p)); }

// A random board: walls with the chance `walls`, half of them numbered
// 0-4 (most numbers then cannot be met, which tests "none" as well).
FramedBoard random_board(std::mt19937& rng, std::int32_t w, std::int32_t h, double walls) {
  FramedBoard p = FramedBoard::open(w, h);
  std::uniform_real_distribution<double> u(0, 1);
  for (std::int32_t r = 1; r <= h; ++r)
    for (std::int32_t c = 1; c <= w; ++c)
      if (u(rng) < walls)
        p.cells[static_cast<std::size_t>(p.at(r, c))] =
            u(rng) < 0.5 ? WALL : static_cast<CellCode>(rng() % 3);
  return p;
}

// Counts, undetermined cells and the first solution against the brute force
// on every small board shape, many layouts each.
TEST(CheckAgainstBruteForce, CountsAndUndeterminedCells) {
  std::mt19937 rng(2024);
  constexpr std::int64_t kCap = 40;
  int several = 0, unique = 0, none = 0;
  for (int round = 0; round < 600; ++round) {
    const auto w = static_cast<std::int32_t>(1 + rng() % 6);
    const auto h = static_cast<std::int32_t>(1 + rng() % 6);
    const FramedBoard p = random_board(rng, w, h, round % 3 == 0 ? 0.15 : 0.35);
    const testing::SolutionCount brute =
        testing::count_solutions(w, h, p.cells.data(), kCap + 1, 10'000'000);
    ASSERT_GE(brute.solutions, 0);
    Report report;
    ASSERT_TRUE(analyse(p, kCap, report));
    SCOPED_TRACE(puzzle_file(p));
    ASSERT_EQ(report.count.solutions, brute.solutions);
    // Stopped at the first solution (cap 0), as the page solves: one or
    // none, and the first solution of the whole count.
    Count first;
    ASSERT_TRUE(count_solutions(p, 0, first));
    EXPECT_EQ(first.solutions, std::min<std::int64_t>(brute.solutions, 1));
    EXPECT_EQ(first.greatest, report.count.greatest);
    // The walkthrough ends as the count says; with one solution its lights
    // are that solution's.
    const explain::Outcome ending = brute.solutions == 0   ? explain::Outcome::kNoSolution
                                    : brute.solutions == 1 ? explain::Outcome::kSolved
                                                           : explain::Outcome::kSeveralSolutions;
    EXPECT_EQ(report.walkthrough.outcome, ending);
    if (brute.solutions == 0) {
      ++none;
      EXPECT_EQ(exit_status(report), 4);
      continue;
    }
    // The first solution is a real one.
    std::vector<CellCode> board = p.cells;
    for (std::size_t i = 0; i < board.size(); ++i)
      if (p.cells[i] > WALL) board[i] = report.count.greatest[i] ? LIGHT : LIT;
    EXPECT_EQ(testing::solution_fault(w, h, p.cells.data(), board.data()), "");
    if (brute.solutions == 1) {
      ++unique;
      EXPECT_EQ(exit_status(report), 0);
      EXPECT_TRUE(report.undetermined.empty());
      Lights stepped(p.cells.size(), false);
      for (const explain::Step& step : report.walkthrough.steps)
        for (const explain::Settled& s : step.cells)
          if (s.light) stepped[static_cast<std::size_t>(p.at(s.cell.row, s.cell.column))] = true;
      EXPECT_EQ(stepped, report.count.greatest);
    } else {
      ++several;
      EXPECT_EQ(exit_status(report), 3);
      EXPECT_EQ(report.level, Level::kSearch);
      // All solutions were enumerated when the brute force stayed under the cap.
      if (brute.solutions <= kCap) {
        EXPECT_EQ(report.undetermined, brute.undetermined);
      }
    }
  }
  // The random boards must cover all three answers.
  EXPECT_GT(none, 50);
  EXPECT_GT(unique, 50);
  EXPECT_GT(several, 50);
}

struct Known {
  const char* file;
  std::int64_t solutions;
};

TEST(CheckKnownCounts, ExamplesAndPublishedPuzzles) {
  const Known cases[] = {
      {"examples/tiny-3x3.txt", 1},
      {"examples/classic-10x10.txt", 1},
      {"examples/several-solutions-5x5.txt", 30},
      {"examples/no-solution-3x3.txt", 0},
      {"tests/check/data/janko-001-10x10.txt", 1},
      {"tests/check/data/janko-306-17x17.txt", 1},
  };
  for (const Known& k : cases) {
    SCOPED_TRACE(k.file);
    const FramedBoard p = load(std::string(AKARI_SOURCE_DIR) + "/" + k.file);
    Report report;
    ASSERT_TRUE(analyse(p, 1000, report));
    EXPECT_EQ(report.count.solutions, k.solutions);
  }
}

// The published puzzles need no guessing, and their one solution is the
// published one (row,column pairs from 1 in the .bulbs file).
TEST(CheckKnownCounts, PublishedSolutionAndLevel) {
  for (const char* stem : {"janko-001-10x10", "janko-306-17x17"}) {
    SCOPED_TRACE(stem);
    const std::string base = std::string(AKARI_SOURCE_DIR) + "/tests/check/data/" + stem;
    const FramedBoard p = load(base + ".txt");
    Report report;
    ASSERT_TRUE(analyse(p, 2, report));
    ASSERT_EQ(report.count.solutions, 1);
    EXPECT_NE(report.level, Level::kSearch);
    std::istringstream bulbs(testing::read_file(base + ".bulbs"));
    Lights published(p.cells.size(), false);
    for (std::int32_t r = 0, c = 0; bulbs >> r && bulbs.ignore(1) && bulbs >> c;)
      published[static_cast<std::size_t>(p.at(r, c))] = true;
    EXPECT_EQ(report.count.greatest, published);
  }
}

// The level is the first stage that settles the puzzle.
TEST(CheckLevel, EachStage) {
  const struct {
    std::int32_t w, h;
    std::vector<CellCode> cells;
    Level level;
  } cases[] = {
      {3, 3, {9, 9, 9, 9, 4, 9, 9, 9, 9}, Level::kRules},      // a 4 fills its four neighbours
      {1, 1, {1}, Level::kRules},                              // no room for the light: none
      {3, 3, {9, 9, 9, 9, 1, 9, 9, 9, 9}, Level::kLookahead},  // none, found by the lookahead
      {2, 2, {9, 9, 9, 9}, Level::kSearch},                    // two solutions
  };
  for (const auto& k : cases) {
    FramedBoard p = FramedBoard::open(k.w, k.h);
    for (std::int32_t r = 1; r <= k.h; ++r)
      for (std::int32_t c = 1; c <= k.w; ++c)
        p.cells[static_cast<std::size_t>(p.at(r, c))] =
            k.cells[static_cast<std::size_t>((r - 1) * k.w + c - 1)];
    Report report;
    ASSERT_TRUE(analyse(p, 2, report));
    EXPECT_EQ(report.level, k.level) << puzzle_file(p);
  }
  // classic-10x10 is solved by the lookahead, not by the rules alone.
  EXPECT_EQ(reasoning_level(load(std::string(AKARI_SOURCE_DIR) + "/examples/classic-10x10.txt")),
            Level::kLookahead);
}

}  // namespace
}  // namespace akari::check
