// Tests that watch the heap: every block taken is given back, refusals are
// handled as the searches and the trial sweep promise, and a search's depth
// lives on the heap rather than on the machine stack.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "failing_heap.h"
#include "solver/plain/search.h"
#include "solver/plain/trial_sweep.h"
#include "solver/search.h"
#include "solver/solve.h"
#include "support/grid.h"

namespace akari {
namespace {

using testing::Grid;
using testing::heap_counts;
using testing::reset_heap;

constexpr CellCode kUntouched = -1;

TEST(TrialSweepHeap, RefusedScratchLeavesTheBoardAlone) {
  Grid g(1, 3, {9, 1, 9});  // a board the sweep would change
  const std::vector<CellCode> before = g.cells;
  reset_heap(1, 1);
  EXPECT_EQ(trial_sweep(g.width, g.height, g.stride, g.data(), g.byte_size()), 0);
  EXPECT_EQ(g.cells, before);
  EXPECT_EQ(heap_counts().allocations, 0);
}

TEST(TrialSweepHeap, OneScratchServesEveryLookaheadOfACall) {
  Grid g(3, 1, {9, 9, 9});  // three lookaheads, six hypotheses
  reset_heap();
  EXPECT_EQ(trial_sweep(g.width, g.height, g.stride, g.data(), g.byte_size()), 0);
  EXPECT_EQ(heap_counts().attempts, 1);
  EXPECT_EQ(heap_counts().releases, 1);
}

struct RefusalCase {
  const char* name;
  std::int32_t width, height;
  std::vector<CellCode> board;
  int first_refused, refused_count;  // attempts counted from 1; 0 refuses none
  Outcome expected;
  std::vector<CellCode> solution;
  int allocations;  // the table of levels, then one board per level opened
};

// Test names carry the case name; this keeps the raw bytes out of them.
void PrintTo(const RefusalCase& k, std::ostream* os) { *os << k.name; }

class PlainSearchHeap : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PlainSearchHeap, StopsAndReleasesEveryBlock) {
  const RefusalCase& k = GetParam();
  Grid input(k.width, k.height, k.board);
  const std::vector<CellCode> given = input.cells;
  std::vector<CellCode> result(input.cells.size(), kUntouched);

  reset_heap(k.first_refused, k.refused_count);
  EXPECT_EQ(plain_search_solution(input.width, input.height, input.stride, input.data(),
                                  result.data(), input.byte_size()),
            k.expected);

  const testing::HeapCounts counts = heap_counts();
  EXPECT_EQ(counts.allocations, k.allocations);
  EXPECT_EQ(counts.releases, counts.allocations);
  EXPECT_EQ(input.cells, given);
  if (k.expected == Outcome::kSolved) {
    EXPECT_EQ(result, Grid(k.width, k.height, k.solution).cells);
  } else {
    EXPECT_EQ(result, std::vector<CellCode>(input.cells.size(), kUntouched));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, PlainSearchHeap,
    ::testing::Values(
        RefusalCase{"NoneRefused", 2, 2, {9, 9, 9, 9}, 0, 0, Outcome::kSolved, {6, 7, 7, 6}, 3},
        RefusalCase{"TableRefused", 2, 2, {9, 9, 9, 9}, 1, 1, Outcome::kOutOfMemory, {}, 0},
        RefusalCase{"OutermostRefused", 2, 2, {9, 9, 9, 9}, 2, 1, Outcome::kOutOfMemory, {}, 1},
        // The light branch on (1, 1) would have won. A refusal is no dead
        // end: the search must not go on to find a later solution instead.
        RefusalCase{"LightBranchRefused", 2, 2, {9, 9, 9, 9}, 3, 1, Outcome::kOutOfMemory, {}, 2},
        // Three dominoes, one level each; the refusal comes four levels down.
        RefusalCase{
            "DeepRefusal", 8, 1, {9, 9, 5, 9, 9, 5, 9, 9}, 5, 1, Outcome::kOutOfMemory, {}, 4},
        // A search that fails everywhere, eleven levels in all.
        RefusalCase{"NoSolutionAnywhere",
                    3,
                    3,
                    {9, 9, 9, 9, 1, 9, 9, 9, 9},
                    0,
                    0,
                    Outcome::kNoSolution,
                    {},
                    12}),
    [](const auto& info) { return info.param.name; });

// The engine takes its memory when it loads the board, at the first conflict
// it analyses and when it stores learned clauses;
// whichever allocation is refused, the search answers out of memory (never
// "no solution" and never a different solution) and holds nothing.
TEST(EngineHeap, EveryRefusalIsOutOfMemoryAndReleasesEverything) {
  // A puzzle on which the search meets conflicts and learns clauses.
  Grid input(6, 6, {5, 9, 5, 9, 5, 9, 9, 9, 0, 9, 9, 9, 9, 9, 0, 9, 9, 9,
                    9, 1, 9, 9, 9, 9, 9, 9, 1, 9, 9, 9, 5, 9, 9, 9, 9, 9});
  std::vector<CellCode> expected(input.cells.size(), kUntouched);
  reset_heap();
  ASSERT_EQ(search_solution(input.board(), expected.data()), Outcome::kSolved);
  const int total = heap_counts().attempts;
  ASSERT_EQ(total, 3) << "the engine's arrays, the analysis's and one arena of learned clauses";
  for (int k = 1; k <= total; ++k) {
    std::vector<CellCode> result(input.cells.size(), kUntouched);
    reset_heap(k, 1);
    EXPECT_EQ(search_solution(input.board(), result.data()), Outcome::kOutOfMemory)
        << "allocation " << k;
    EXPECT_EQ(result, std::vector<CellCode>(input.cells.size(), kUntouched));
    EXPECT_EQ(heap_counts().releases, heap_counts().allocations);
  }
}

// solve() takes the engine's arrays, the lookahead's marks, then the
// search's blocks. Without the engine's arrays it answers out of memory at
// once and asks for nothing more: there would be no search after any
// deduction. Without the marks the lookahead tries every guess, and the
// answer is the same; any block of the search is out of memory as above.
TEST(EngineHeap, SolveWithoutTheEngineAsksForNothingMore) {
  // A puzzle that the lookahead leaves to a search with conflicts.
  const Grid input(6, 6, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 1, 9, 9, 9, 9, 9,
                          9, 9, 9, 0, 9, 9, 9, 9, 1, 9, 9, 1, 9, 9, 9, 9, 5, 9});
  reset_heap();
  Grid board = input;
  Board given = board.board();
  std::vector<CellCode> expected(input.cells.size(), kUntouched);
  const Outcome answer = solve(given, expected.data());
  const int total = heap_counts().attempts;
  ASSERT_EQ(answer, Outcome::kSolved);
  ASSERT_EQ(total, 4) << "the engine's arrays, the lookahead's marks and the search's two";
  for (int k = 1; k <= total; ++k) {
    SCOPED_TRACE("allocation " + std::to_string(k) + " refused");
    std::vector<CellCode> result(input.cells.size(), kUntouched);
    reset_heap(k, 1);
    EXPECT_EQ(solve(given, result.data()), k == 2 ? answer : Outcome::kOutOfMemory);
    EXPECT_EQ(result, k == 2 ? expected : std::vector<CellCode>(input.cells.size(), kUntouched));
    if (k == 1) {
      EXPECT_EQ(heap_counts().attempts, 1);
    }
    EXPECT_EQ(heap_counts().releases, heap_counts().allocations);
    EXPECT_EQ(board.cells, input.cells);
  }
}

// Dominoes of two UNDECIDED cells, walled off from each other:
//   9 9 5
//   5 5 9
//   5 5 9
// Within a domino each cell sees the other, so no rule decides anything and
// a search decides each domino in turn, one level each, all nested. The
// engine keeps its levels on one trail (two blocks at most); the plain search
// keeps one board per level on the heap, none on the machine stack.
std::vector<CellCode> dominoes(std::int32_t width, std::int32_t height, bool solved) {
  const CellCode tile[3][3] = {{9, 9, 5}, {5, 5, 9}, {5, 5, 9}};
  const CellCode answer[3][3] = {{6, 7, 5}, {5, 5, 6}, {5, 5, 7}};
  std::vector<CellCode> cells;
  for (std::int32_t r = 0; r < height; ++r)
    for (std::int32_t c = 0; c < width; ++c)
      cells.push_back(solved ? answer[r % 3][c % 3] : tile[r % 3][c % 3]);
  return cells;
}

TEST(DeepSearch, OneLevelPerDomino) {
  const std::int32_t tiles_across = 30, tiles_down = 50;
  const std::int32_t width = 3 * tiles_across, height = 3 * tiles_down;
  const int domino_count = 2 * tiles_across * tiles_down;
  Grid input(width, height, dominoes(width, height, false));
  const std::vector<CellCode> expected = Grid(width, height, dominoes(width, height, true)).cells;
  for (const bool plain : {false, true}) {
    SCOPED_TRACE(plain ? "plain search" : "engine");
    std::vector<CellCode> result(input.cells.size(), kUntouched);
    reset_heap();
    const Outcome found =
        plain ? plain_search_solution(input.width, input.height, input.stride, input.data(),
                                      result.data(), input.byte_size())
              : search_solution(input.board(), result.data());
    ASSERT_EQ(found, Outcome::kSolved);
    EXPECT_EQ(heap_counts().peak_live, plain ? domino_count + 2 : 1);
    EXPECT_EQ(heap_counts().releases, heap_counts().allocations);
    EXPECT_EQ(result, expected);
  }
}

}  // namespace
}  // namespace akari
