// Tests that watch the heap: every board taken is given back, refusals are
// handled as the search and the trial sweep promise, and the search's depth
// lives on the heap rather than on the machine stack.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "failing_heap.h"
#include "solver/search.h"
#include "solver/trial_sweep.h"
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
  std::int32_t expected;
  std::vector<CellCode> solution;
  int allocations;  // one per level opened
};

// Test names carry the case name; this keeps the raw bytes out of them.
void PrintTo(const RefusalCase& k, std::ostream* os) { *os << k.name; }

class SearchHeap : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(SearchHeap, RefusalPrunesOnlyItsBranchAndEveryBoardIsReleased) {
  const RefusalCase& k = GetParam();
  Grid input(k.width, k.height, k.board);
  const std::vector<CellCode> given = input.cells;
  std::vector<CellCode> result(input.cells.size(), kUntouched);

  reset_heap(k.first_refused, k.refused_count);
  EXPECT_EQ(search_solution(input.width, input.height, input.stride, input.data(),
                            result.data(), input.byte_size()),
            k.expected);

  const testing::HeapCounts counts = heap_counts();
  EXPECT_EQ(counts.allocations, k.allocations);
  EXPECT_EQ(counts.releases, counts.allocations);
  EXPECT_EQ(input.cells, given);
  if (k.expected == 1) {
    EXPECT_EQ(result, Grid(k.width, k.height, k.solution).cells);
  } else {
    EXPECT_EQ(result, std::vector<CellCode>(input.cells.size(), kUntouched));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, SearchHeap,
    ::testing::Values(
        RefusalCase{"NoneRefused", 2, 2, {9, 9, 9, 9}, 0, 0, 1, {6, 7, 7, 6}, 2},
        RefusalCase{"OutermostRefused", 2, 2, {9, 9, 9, 9}, 1, 1, 0, {}, 0},
        // The light branch on (1, 1) would have won; without its board the
        // search finds the solution under NO_LIGHT instead.
        RefusalCase{"LightBranchRefused", 2, 2, {9, 9, 9, 9}, 2, 1, 1, {7, 6, 6, 7}, 3},
        RefusalCase{"BothBranchesRefused", 2, 2, {9, 9, 9, 9}, 2, 2, 0, {}, 1},
        RefusalCase{"RefusedThenDeadEnd", 1, 1, {9}, 2, 1, 0, {}, 2},
        // Three dominoes, one level each. A refusal at the fourth level only
        // turns the last domino round; a heap that stays empty from there on
        // leaves nothing to find.
        RefusalCase{"DeepRefusal", 8, 1, {9, 9, 5, 9, 9, 5, 9, 9}, 4, 1, 1,
                    {6, 7, 5, 6, 7, 5, 7, 6}, 4},
        RefusalCase{"HeapExhaustedDeepDown", 8, 1, {9, 9, 5, 9, 9, 5, 9, 9}, 4, 100, 0,
                    {}, 3},
        // A search that fails everywhere, eleven levels in all.
        RefusalCase{"NoSolutionAnywhere", 3, 3, {9, 9, 9, 9, 1, 9, 9, 9, 9}, 0, 0, 0,
                    {}, 11}),
    [](const auto& info) { return info.param.name; });

// Dominoes of two UNDECIDED cells, walled off from each other:
//   9 9 5
//   5 5 9
//   5 5 9
// Within a domino each cell sees the other, so no rule decides anything and
// the search spends one level on each domino, all of them nested.
TEST(DeepSearch, OneLevelPerDomino) {
  const std::int32_t tiles_across = 30, tiles_down = 50;
  const std::int32_t width = 3 * tiles_across, height = 3 * tiles_down;
  const CellCode tile[3][3] = {{9, 9, 5}, {5, 5, 9}, {5, 5, 9}};
  const CellCode solved[3][3] = {{6, 7, 5}, {5, 5, 6}, {5, 5, 7}};
  std::vector<CellCode> cells, expected;
  for (std::int32_t r = 0; r < height; ++r) {
    for (std::int32_t c = 0; c < width; ++c) {
      cells.push_back(tile[r % 3][c % 3]);
      expected.push_back(solved[r % 3][c % 3]);
    }
  }
  Grid input(width, height, cells);
  std::vector<CellCode> result(input.cells.size(), kUntouched);

  reset_heap();
  ASSERT_EQ(search_solution(input.width, input.height, input.stride, input.data(),
                            result.data(), input.byte_size()),
            1);
  const int dominoes = 2 * tiles_across * tiles_down;
  EXPECT_EQ(heap_counts().peak_live, dominoes + 1);
  EXPECT_EQ(heap_counts().releases, heap_counts().allocations);
  EXPECT_EQ(result, Grid(width, height, expected).cells);
}

}  // namespace
}  // namespace akari
