#include "board/board.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "support/grid.h"

namespace akari {
namespace {

using testing::Grid;

struct PlaceCase {
  const char* name;
  std::int32_t width, height;
  std::vector<CellCode> before;
  std::int32_t row, col;
  std::vector<CellCode> after;
  friend void PrintTo(const PlaceCase& k, std::ostream* os) { *os << k.name; }
};

class PlaceLight : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceLight, LightsItsWalksAndStopsWhereItShould) {
  const PlaceCase& k = GetParam();
  Grid g(k.width, k.height, k.before);
  place_light(g.stride, g.cells.data(), g.at(k.row, k.col));
  EXPECT_EQ(g.puzzle(), k.after);
  EXPECT_TRUE(g.frame_intact());
}

INSTANTIATE_TEST_SUITE_P(
    Walks, PlaceLight,
    ::testing::Values(
        PlaceCase{"OneByOne", 1, 1, {9}, 1, 1, {6}},
        // The walk right stops at the frame, never wrapping into row 2.
        PlaceCase{"RowEndsAtFrame", 3, 2, {9, 9, 9, 9, 9, 9}, 1, 1, {6, 7, 7, 7, 9, 9}},
        // NO_LIGHT and LIT on a walk become LIT; walls of both kinds stop it.
        PlaceCase{"StopsAtWalls", 5, 1, {8, 9, 2, 9, 5}, 1, 2, {7, 6, 2, 9, 5}},
        PlaceCase{"PassesLitAndNoLight", 4, 1, {9, 7, 8, 9}, 1, 1, {6, 7, 7, 7}},
        // Another light ends the walk; it and the cells beyond keep their codes.
        PlaceCase{"StopsAtLight", 4, 1, {9, 9, 6, 9}, 1, 1, {6, 7, 6, 9}},
        PlaceCase{"Column", 1, 4, {9, 9, 0, 9}, 2, 1, {7, 6, 0, 9}},
        PlaceCase{"Cross", 3, 3, {9, 9, 9, 9, 9, 9, 9, 9, 9}, 2, 2, {9, 7, 9, 7, 6, 7, 9, 7, 9}}),
    [](const auto& info) { return info.param.name; });

TEST(MarkNoLight, ChangesOnlyUndecided) {
  for (CellCode code = CLUE_0; code <= UNDECIDED; ++code) {
    CellCode cell = code;
    const bool wrote = mark_no_light(cell);
    EXPECT_EQ(wrote, code == UNDECIDED) << code;
    EXPECT_EQ(cell, code == UNDECIDED ? NO_LIGHT : code) << code;
  }
}

}  // namespace
}  // namespace akari
