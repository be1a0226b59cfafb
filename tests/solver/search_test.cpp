#include "solver/search.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "support/grid.h"

namespace akari {
namespace {

using testing::Grid;

constexpr CellCode kUntouched = -1;

struct SearchCase {
  const char* name;
  std::int32_t width, height;
  std::vector<CellCode> board;
  std::int32_t expected;
  std::vector<CellCode> solution;  // the puzzle cells of the result, when found
};

// Test names carry the case name; this keeps the raw bytes out of them.
void PrintTo(const SearchCase& k, std::ostream* os) { *os << k.name; }

class SearchSolution : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchSolution, FindsTheFirstSolutionInSearchOrder) {
  const SearchCase& k = GetParam();
  Grid input(k.width, k.height, k.board);
  const std::vector<CellCode> given = input.cells;
  std::vector<CellCode> result(input.cells.size(), kUntouched);

  EXPECT_EQ(search_solution(input.width, input.height, input.stride, input.data(),
                            result.data(), input.byte_size()),
            k.expected);

  EXPECT_EQ(input.cells, given) << "the board given to the search changed";
  if (k.expected == 1) {
    // The whole array is copied, frame included.
    EXPECT_EQ(result, Grid(k.width, k.height, k.solution).cells);
  } else {
    EXPECT_EQ(result, std::vector<CellCode>(input.cells.size(), kUntouched));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, SearchSolution,
    ::testing::Values(
        SearchCase{"OnlyWallsAndClue0", 2, 2, {5, 0, 0, 5}, 1, {5, 0, 0, 5}},
        SearchCase{"Clue1WithNoRoom", 1, 1, {1}, 0, {}},
        SearchCase{"AlreadySolved", 3, 1, {6, 1, 7}, 1, {6, 1, 7}},
        SearchCase{"SingleCell", 1, 1, {9}, 1, {6}},
        SearchCase{"Row", 3, 1, {9, 9, 9}, 1, {6, 7, 7}},
        SearchCase{"Square", 2, 2, {9, 9, 9, 9}, 1, {6, 7, 7, 6}},
        SearchCase{"Clue0InTheMiddle", 3, 3, {9, 9, 9, 9, 0, 9, 9, 9, 9}, 1,
                   {6, 7, 7, 7, 0, 7, 7, 7, 6}},
        SearchCase{"Clue4InTheMiddle", 3, 3, {9, 9, 9, 9, 4, 9, 9, 9, 9}, 1,
                   {7, 6, 7, 6, 4, 6, 7, 6, 7}},
        // The light branch on (1, 2) fails at the next level; NO_LIGHT wins.
        SearchCase{"LightBranchFails", 3, 1, {0, 9, 9}, 1, {0, 7, 6}},
        SearchCase{"Clue1InTheMiddleHasNoSolution", 3, 3, {9, 9, 9, 9, 1, 9, 9, 9, 9}, 0,
                   {}},
        SearchCase{"LightsSeeEachOther", 3, 1, {6, 7, 6}, 0, {}},
        SearchCase{"ClueOutOfReach", 2, 1, {2, 9}, 0, {}},
        // The check comes first: a finished board with a broken wall fails.
        SearchCase{"FinishedButOverLit", 3, 1, {6, 0, 7}, 0, {}},
        // A light from the puzzle file: the check passes, but nothing is left
        // to branch on.
        SearchCase{"GivenLightWithUnlitCells", 3, 1, {6, 8, 8}, 0, {}},
        // The first unlit cell is NO_LIGHT; the branch is on the UNDECIDED one.
        SearchCase{"BranchesPastANoLightCell", 3, 1, {8, 9, 9}, 1, {7, 6, 7}},
        SearchCase{"LitCellIsTakenAsLit", 1, 1, {7}, 1, {7}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace akari
