#include "solver/plain/rules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "support/grid.h"

namespace akari {
namespace {

using testing::Grid;

struct ClueCase {
  const char* name;
  std::int32_t width, height;
  std::vector<CellCode> before;
  std::int32_t row, col;  // the numbered wall the rules are applied to
  std::vector<CellCode> after;
  std::int32_t changed;
};

// Test names carry the case name; this keeps the raw bytes out of them.
void PrintTo(const ClueCase& k, std::ostream* os) { *os << k.name; }

class ApplyClueRules : public ::testing::TestWithParam<ClueCase> {};

TEST_P(ApplyClueRules, Forces) {
  const ClueCase& k = GetParam();
  Grid g(k.width, k.height, k.before);
  EXPECT_EQ(apply_clue_rules(g.stride, g.data(), g.at(k.row, k.col)), k.changed);
  EXPECT_EQ(g.puzzle(), k.after);
  EXPECT_TRUE(g.frame_intact());
}

INSTANTIATE_TEST_SUITE_P(
    Walls, ApplyClueRules,
    ::testing::Values(ClueCase{"Clue0MarksItsNeighbours",
                               3,
                               3,
                               {9, 9, 9, 9, 0, 9, 9, 9, 9},
                               2,
                               2,
                               {9, 8, 9, 8, 0, 8, 9, 8, 9},
                               1},
                      // Too many lights is no error here; the rest is marked as if satisfied.
                      ClueCase{"OverLitWallMarksTheRest",
                               3,
                               3,
                               {7, 6, 7, 9, 1, 9, 7, 6, 7},
                               2,
                               2,
                               {7, 6, 7, 8, 1, 8, 7, 6, 7},
                               1},
                      ClueCase{"Clue4FillsItsLastNeighbour",
                               3,
                               3,
                               {7, 6, 7, 6, 4, 6, 7, 9, 7},
                               2,
                               2,
                               {7, 6, 7, 6, 4, 6, 7, 6, 7},
                               1},
                      // The second light is placed although the first lit the cell between.
                      ClueCase{"FillInACorner", 2, 2, {2, 9, 9, 9}, 1, 1, {2, 6, 6, 7}, 1},
                      ClueCase{"Clue1WithFourChoicesWaits",
                               3,
                               3,
                               {9, 9, 9, 9, 1, 9, 9, 9, 9},
                               2,
                               2,
                               {9, 9, 9, 9, 1, 9, 9, 9, 9},
                               0},
                      // CLUE_2 at (3, 2): LIGHT left, frame below, UNDECIDED above and right.
                      // One of those two gets the last light and lights (2, 3).
                      ClueCase{"OneSpareMarksTheCornerBetween",
                               4,
                               3,
                               {7, 9, 9, 9, 7, 9, 9, 9, 6, 2, 9, 9},
                               3,
                               2,
                               {7, 9, 9, 9, 7, 9, 8, 9, 6, 2, 9, 9},
                               1},
                      // With a CLUE_2 on that corner, one of its far neighbours holds a
                      // light, and either lights the cell beyond it.
                      ClueCase{"Clue2DiagonalMarksTheCellBeyond",
                               4,
                               3,
                               {7, 9, 9, 9, 7, 9, 2, 9, 6, 2, 9, 9},
                               3,
                               2,
                               {7, 9, 9, 8, 7, 9, 2, 9, 6, 2, 9, 9},
                               1},
                      // CLUE_1 at (3, 2) with walls left and below: its light is one of the
                      // two cells it shares with the CLUE_1 at (2, 3), which is then done.
                      ClueCase{"Clue1DiagonalDarkensItsFarSide",
                               4,
                               4,
                               {9, 9, 9, 9, 9, 9, 1, 9, 5, 1, 9, 9, 9, 5, 9, 9},
                               3,
                               2,
                               {9, 9, 8, 9, 9, 9, 1, 8, 5, 1, 9, 9, 9, 5, 9, 9},
                               1},
                      ClueCase{"Clue1DiagonalWaitsOnOpenCell",
                               4,
                               4,
                               {9, 9, 9, 9, 9, 9, 1, 9, 9, 1, 9, 9, 9, 5, 9, 9},
                               3,
                               2,
                               {9, 9, 9, 9, 9, 9, 1, 9, 9, 1, 9, 9, 9, 5, 9, 9},
                               0},
                      // The CLUE_3 at (2, 3) needs both far neighbours; the CLUE_1's light
                      // must be a shared one, so its other neighbours go dark, and no later
                      // diagonal of the wall acts.
                      ClueCase{"Clue3DiagonalLightsItsFarSide",
                               4,
                               4,
                               {9, 9, 9, 9, 9, 9, 3, 9, 9, 1, 9, 9, 9, 9, 9, 9},
                               3,
                               2,
                               {7, 7, 6, 7, 9, 9, 3, 6, 8, 1, 9, 7, 9, 8, 9, 7},
                               1},
                      // Two CLUE_3 diagonals: the up-right one is visited first and acts;
                      // the up-left one then finds the wall's left neighbour dark.
                      ClueCase{"FirstClue3DiagonalWins",
                               5,
                               4,
                               {9, 9, 9, 9, 9, 9, 3, 9, 3, 9, 9, 9, 1, 9, 9, 9, 9, 9, 9, 9},
                               3,
                               3,
                               {7, 7, 7, 6, 7, 9, 3, 9, 3, 6, 9, 8, 1, 9, 7, 9, 9, 8, 9, 7},
                               1},
                      // Diagonals in the frame never act, and nothing beyond them is read.
                      ClueCase{"LoneClue", 1, 1, {1}, 1, 1, {1}, 0},
                      ClueCase{"ClueInTheFirstCorner", 2, 2, {1, 9, 9, 9}, 1, 1, {1, 9, 9, 8}, 1},
                      ClueCase{"ClueInTheLastCorner", 2, 2, {9, 9, 9, 1}, 2, 2, {8, 9, 9, 1}, 1}),
    [](const auto& info) { return info.param.name; });

struct SweepCase {
  const char* name;
  std::int32_t width, height;
  std::vector<CellCode> before;
  std::vector<CellCode> after_rule_sweep;
  std::int32_t rule_sweep_result;
  std::vector<CellCode> after_search_rule_sweep;
};

void PrintTo(const SweepCase& k, std::ostream* os) { *os << k.name; }

class Sweeps : public ::testing::TestWithParam<SweepCase> {};

TEST_P(Sweeps, OnePassOfEachKind) {
  const SweepCase& k = GetParam();
  Grid a(k.width, k.height, k.before);
  EXPECT_EQ(rule_sweep(a.width, a.height, a.stride, a.data()), k.rule_sweep_result);
  EXPECT_EQ(a.puzzle(), k.after_rule_sweep);
  EXPECT_TRUE(a.frame_intact());

  Grid b(k.width, k.height, k.before);
  search_rule_sweep(b.width, b.height, b.stride, b.data());
  EXPECT_EQ(b.puzzle(), k.after_search_rule_sweep);
  EXPECT_TRUE(b.frame_intact());
}

INSTANTIATE_TEST_SUITE_P(
    Boards, Sweeps,
    ::testing::Values(
        // The CLUE_3 marks three corners first; then the CLUE_1 below it,
        // whose diagonal is that CLUE_3, darkens its own other neighbours and
        // lights the CLUE_3's far side.
        SweepCase{"ClueThreeAndClueOne",
                  4,
                  4,
                  {9, 9, 9, 9, 9, 9, 3, 9, 9, 1, 9, 9, 9, 9, 9, 9},
                  {7, 7, 6, 7, 9, 9, 3, 6, 8, 1, 9, 7, 9, 8, 9, 7},
                  1,
                  {7, 7, 6, 7, 9, 9, 3, 6, 8, 1, 9, 7, 9, 8, 9, 7}},
        // Only rule_sweep asks who can light a NO_LIGHT cell.
        SweepCase{"NoLightWithOneSource", 2, 2, {8, 5, 9, 9}, {7, 5, 6, 7}, 1, {8, 5, 9, 9}},
        // rule_sweep lights (2, 2) for the NO_LIGHT cell (1, 2); the search's
        // sweep lights it when it reaches (2, 2) itself.
        SweepCase{"Clue0InACorner", 2, 2, {0, 9, 9, 9}, {0, 7, 7, 6}, 1, {0, 7, 7, 6}},
        SweepCase{"SingleCell", 1, 1, {9}, {6}, 1, {6}},
        SweepCase{"NothingUndecided", 4, 1, {6, 7, 8, 2}, {6, 7, 8, 2}, 0, {6, 7, 8, 2}},
        SweepCase{"NoSizeNoVisit", 0, 1, {}, {}, 0, {}}),
    [](const auto& info) { return info.param.name; });

TEST(Sweeps, ALaterChangeReachesEarlierCellsOnlyInTheNextSweep) {
  const std::vector<std::vector<CellCode>> passes = {{9, 8, 0}, {6, 7, 0}, {6, 7, 0}};
  const std::int32_t results[] = {1, 1, 0};

  Grid a(3, 1, {9, 9, 0});
  Grid b(3, 1, {9, 9, 0});
  for (std::size_t i = 0; i < passes.size(); ++i) {
    EXPECT_EQ(rule_sweep(a.width, a.height, a.stride, a.data()), results[i]) << i;
    EXPECT_EQ(a.puzzle(), passes[i]) << i;
    search_rule_sweep(b.width, b.height, b.stride, b.data());
    EXPECT_EQ(b.puzzle(), passes[i]) << i;
  }
}

}  // namespace
}  // namespace akari
