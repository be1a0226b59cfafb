#include "app/printer.h"

#include <gtest/gtest.h>

#include <string>

#include "support/grid.h"
#include "support/sjis.h"

namespace akari {
namespace {

using testing::Grid;
using namespace testing::sjis;

// The top and bottom lines of the box round a board `width` cells wide.
std::string top(int width) {
  std::string line = kTopLeft;
  for (int i = 0; i < width; ++i) line += kHorizontal;
  return line + kTopRight + "\n";
}

std::string bottom(int width) {
  std::string line = kBottomLeft;
  for (int i = 0; i < width; ++i) line += kHorizontal;
  return line + kBottomRight + "\n";
}

std::string printed(Grid& g) {
  ::testing::internal::CaptureStdout();
  print_board(g.width, g.height, g.stride, g.data());
  return ::testing::internal::GetCapturedStdout();
}

TEST(PrintBoard, OneUndecidedCellIsTwentyOneExactBytes) {
  Grid g(1, 1, {UNDECIDED});
  const std::string expected =
      top(1) + kVertical + kGlyph[UNDECIDED] + kVertical + "\n" + bottom(1);
  EXPECT_EQ(expected.size(), 21u);
  EXPECT_EQ(printed(g), expected);
}

TEST(PrintBoard, EveryCodeHasItsGlyph) {
  Grid g(5, 2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  std::string rows;
  for (int r = 0; r < 2; ++r) {
    rows += kVertical;
    for (int c = 0; c < 5; ++c) rows += kGlyph[5 * r + c];
    rows += kVertical + "\n";
  }
  EXPECT_EQ(printed(g), top(5) + rows + bottom(5));
}

TEST(PrintBoard, SizeIsHeightPlusTwoLinesOfWidthPlusTwoGlyphs) {
  Grid small(3, 2, std::vector<CellCode>(6, UNDECIDED));
  const std::string s = printed(small);
  EXPECT_EQ(s.size(), 44u);
  EXPECT_EQ(s.substr(0, 11), top(3));

  // Wider than the printer's internal buffer, so lines cross its flushes.
  Grid wide(3000, 2, std::vector<CellCode>(6000, LIT));
  const std::string w = printed(wide);
  ASSERT_EQ(w.size(), 4u * (2 * 3002 + 1));
  const std::string row = kVertical + [] {
    std::string cells;
    for (int i = 0; i < 3000; ++i) cells += kGlyph[LIT];
    return cells;
  }() + kVertical + "\n";
  EXPECT_EQ(w.substr(6005, 6005), row);
  EXPECT_EQ(w.substr(2 * 6005, 6005), row);
}

}  // namespace
}  // namespace akari
