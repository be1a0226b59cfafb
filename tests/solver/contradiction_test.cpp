#include "solver/plain/contradiction.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "support/grid.h"

namespace akari {
namespace {

using testing::Grid;

struct CheckCase {
  const char* name;
  std::int32_t width, height;
  std::vector<CellCode> cells;
  std::int32_t expected;
};

// Test names carry the case name; this keeps the raw bytes out of them.
void PrintTo(const CheckCase& k, std::ostream* os) { *os << k.name; }

class HasContradiction : public ::testing::TestWithParam<CheckCase> {};

TEST_P(HasContradiction, JudgesInPlace) {
  const CheckCase& k = GetParam();
  Grid g(k.width, k.height, k.cells);
  const std::vector<CellCode> before = g.cells;
  EXPECT_EQ(has_contradiction(g.width, g.height, g.stride, g.data()), k.expected);
  EXPECT_EQ(g.cells, before);
}

// Most faults come paired with a near-identical board that passes, so a
// check that answers 1 for the wrong reason is caught as well.
INSTANTIATE_TEST_SUITE_P(
    Boards, HasContradiction,
    ::testing::Values(CheckCase{"WallsAndUndecidedOnly", 3, 2, {9, 5, 9, 9, 9, 5}, 0},
                      CheckCase{"Clue0BesideUndecided", 2, 1, {0, 9}, 0},
                      CheckCase{"Clue0BesideLight", 2, 1, {0, 6}, 1},
                      // CLUE_2 with a LIGHT above, a WALL right, the frame below and
                      // UNDECIDED or NO_LIGHT on the left; the NO_LIGHT sees an
                      // UNDECIDED cell, so only the numbered wall can fail.
                      CheckCase{"Clue2CanStillBeReached", 3, 3, {7, 6, 7, 9, 2, 5, 9, 5, 5}, 0},
                      CheckCase{"Clue2OutOfReach", 3, 3, {7, 6, 7, 8, 2, 5, 9, 5, 5}, 1},
                      // A frame cell is a neighbour of every CLUE_4 on the puzzle's edge.
                      CheckCase{"Clue4InFirstRow", 3, 2, {9, 4, 9, 9, 9, 9}, 1},
                      CheckCase{"Clue4InLastColumn", 2, 3, {9, 9, 9, 4, 9, 9}, 1},
                      CheckCase{"Clue4InTheMiddle", 3, 3, {9, 9, 9, 9, 4, 9, 9, 9, 9}, 0},
                      CheckCase{"Clue3WithFourLights", 3, 3, {7, 6, 7, 6, 3, 6, 7, 6, 7}, 1},
                      CheckCase{"Clue4WithFourLights", 3, 3, {7, 6, 7, 6, 4, 6, 7, 6, 7}, 0},
                      CheckCase{"LightsSeeAcrossOpenCells", 5, 1, {6, 7, 8, 9, 6}, 1},
                      CheckCase{"LightsSideBySide", 2, 1, {6, 6}, 1},
                      CheckCase{"LightsSeeEachOtherInAColumn", 1, 3, {6, 9, 6}, 1},
                      CheckCase{"LightsParted", 5, 1, {6, 7, 5, 7, 6}, 0},
                      CheckCase{"LightsPartedByANumberedWall", 3, 1, {6, 2, 6}, 0},
                      // A NO_LIGHT cell may be lit from far away...
                      CheckCase{"NoLightSeesFarUndecided", 1, 4, {8, 7, 7, 9}, 0},
                      CheckCase{"NoLightSeesPastNoLight", 3, 1, {8, 8, 9}, 0},
                      CheckCase{"NoLightBesideLight", 2, 1, {8, 6}, 0},
                      CheckCase{"NoLightSeesLightOnItsLastRay", 3, 2, {7, 5, 5, 6, 8, 5}, 0},
                      // ...but not past a wall, and not from a diagonal.
                      CheckCase{"NoLightWalledOff", 1, 4, {8, 7, 5, 9}, 1},
                      CheckCase{"NoLightUndecidedDiagonal", 2, 2, {8, 5, 5, 9}, 1},
                      CheckCase{"NoLightAlone", 1, 1, {8}, 1},
                      CheckCase{"LitWithoutALightIsTakenAsLit", 1, 1, {7}, 0},
                      CheckCase{"WalledInUndecided", 3, 3, {5, 5, 5, 5, 9, 5, 5, 5, 5}, 0},
                      CheckCase{"FinishedBoard", 3, 2, {6, 2, 7, 7, 6, 7}, 0}),
    [](const auto& info) { return info.param.name; });

TEST(HasContradiction, EmptyBoardExaminesNothing) {
  // A 0-wide board still has its frame rows; nothing in them is judged.
  const std::vector<CellCode> frame(2 * 5, WALL);
  EXPECT_EQ(has_contradiction(0, 3, 2, frame.data()), 0);
  EXPECT_EQ(has_contradiction(3, 0, 5, frame.data()), 0);
}

}  // namespace
}  // namespace akari
