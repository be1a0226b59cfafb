#include "app/printer.h"

#include <gtest/gtest.h>

#include <string>

#include "support/grid.h"

namespace akari {
namespace {

using testing::Grid;

std::string printed(Grid& g) {
  ::testing::internal::CaptureStdout();
  print_board(g.width, g.height, g.stride, g.data());
  return ::testing::internal::GetCapturedStdout();
}

TEST(PrintBoard, OneUndecidedCellIsTwentyOneExactBytes) {
  Grid g(1, 1, {UNDECIDED});
  EXPECT_EQ(printed(g),
            "\x84\xA1\x84\x9F\x84\xA2\n"
            "\x84\xA0\x81\x40\x84\xA0\n"
            "\x84\xA4\x84\x9F\x84\xA3\n");
}

TEST(PrintBoard, EveryCodeHasItsGlyph) {
  Grid g(5, 2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  EXPECT_EQ(printed(g),
            "\x84\xA1\x84\x9F\x84\x9F\x84\x9F\x84\x9F\x84\x9F\x84\xA2\n"
            "\x84\xA0\x82\x4F\x82\x50\x82\x51\x82\x52\x82\x53\x84\xA0\n"
            "\x84\xA0\x81\xA1\x81\x9B\x81\x7B\x81\x7E\x81\x40\x84\xA0\n"
            "\x84\xA4\x84\x9F\x84\x9F\x84\x9F\x84\x9F\x84\x9F\x84\xA3\n");
}

TEST(PrintBoard, SizeIsHeightPlusTwoLinesOfWidthPlusTwoGlyphs) {
  Grid small(3, 2, std::vector<CellCode>(6, UNDECIDED));
  const std::string s = printed(small);
  EXPECT_EQ(s.size(), 44u);
  EXPECT_EQ(s.substr(0, 11), "\x84\xA1\x84\x9F\x84\x9F\x84\x9F\x84\xA2\n");

  // Wider than the printer's internal buffer, so lines cross its flushes.
  Grid wide(3000, 2, std::vector<CellCode>(6000, LIT));
  const std::string w = printed(wide);
  ASSERT_EQ(w.size(), 4u * (2 * 3002 + 1));
  const std::string row = "\x84\xA0" + [] {
    std::string cells;
    for (int i = 0; i < 3000; ++i) cells += "\x81\x7B";
    return cells;
  }() + "\x84\xA0\n";
  EXPECT_EQ(w.substr(6005, 6005), row);
  EXPECT_EQ(w.substr(2 * 6005, 6005), row);
}

}  // namespace
}  // namespace akari
