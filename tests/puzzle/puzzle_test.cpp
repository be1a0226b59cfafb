#include "puzzle/puzzle.h"

#include <gtest/gtest.h>

#include <vector>

#include "samples.h"

namespace akari {
namespace {

using testing::kSample;

TEST(FitsSolver, BoundIsTheBoardByteSize) {
  // (w + 2) * (h + 2) * 4 <= 2^31 - 1, i.e. at most 536870911 = 233 * 2304167 cells.
  EXPECT_TRUE(fits_solver(231, 2304165));
  EXPECT_FALSE(fits_solver(231, 2304166));
  EXPECT_FALSE(fits_solver(232, 2304165));
  EXPECT_TRUE(fits_solver(1, 1));
  EXPECT_FALSE(fits_solver(0, 5));
  EXPECT_FALSE(fits_solver(5, -1));
  EXPECT_FALSE(fits_solver(30000, 30000));
  // (23168 + 2) * (23168 + 2) * 4 = 2147395600 fits; one more row does not.
  EXPECT_TRUE(fits_solver(23168, 23168));
  EXPECT_FALSE(fits_solver(23168, 23169));
  EXPECT_FALSE(fits_solver(1, std::int64_t{1} << 40));
  EXPECT_FALSE(fits_solver(std::int64_t{1} << 62, std::int64_t{1} << 62));
}

// The framed layout of board.h: a frame of WALL around the cells, row r and
// column c of the puzzle (from 0) at (r + 1) * stride + c + 1.
TEST(Frame, PutsTheCellsInsideAWallFrame) {
  const FramedBoard b = frame(kSample);
  EXPECT_EQ(b.width, 5);
  EXPECT_EQ(b.height, 3);
  EXPECT_EQ(b.stride, 7);
  EXPECT_EQ(b.byte_size(), 7 * 5 * 4);
  EXPECT_EQ(b.byte_size(), framed_byte_size(5, 3));
  ASSERT_EQ(b.cells.size(), 35u);
  for (std::int32_t r = 0; r < 5; ++r)
    for (std::int32_t c = 0; c < 7; ++c) {
      const CellCode code = b.cells[static_cast<std::size_t>(r * 7 + c)];
      if (r == 0 || c == 0 || r == 4 || c == 6)
        EXPECT_EQ(code, WALL) << "frame at " << r << "," << c;
      else
        EXPECT_EQ(code, kSample.cells[static_cast<std::size_t>((r - 1) * 5 + c - 1)]);
    }
  EXPECT_EQ(b.cells[static_cast<std::size_t>(b.at(3, 5))], CLUE_4);
  EXPECT_TRUE(b.is_open(b.at(2, 2)));
  EXPECT_FALSE(b.is_open(b.at(1, 4)));
}

TEST(Frame, UnframeGivesThePuzzleBackWithoutItsMarks) {
  EXPECT_EQ(unframe(frame(kSample)), kSample);
  EXPECT_EQ(unframe(frame(testing::marked_sample())), kSample);
  // Solving codes stay as they are.
  const Puzzle given{3, 1, {6, 7, 8}, {}};
  EXPECT_EQ(unframe(frame(given)), given);
}

TEST(Frame, OpenBoardHasEveryCellOpen) {
  const FramedBoard b = FramedBoard::open(2, 3);
  EXPECT_EQ(unframe(b), (Puzzle{2, 3, std::vector<std::uint8_t>(6, UNDECIDED), {}}));
  EXPECT_EQ(b.cells.front(), WALL);
  EXPECT_EQ(b.cells.back(), WALL);
}

// write_framed fills a block of the heap the same way.
TEST(Frame, WriteFramedMatchesFrame) {
  const FramedBoard b = frame(kSample);
  std::vector<CellCode> block(b.cells.size(), -1);
  write_framed(kSample, block.data());
  EXPECT_EQ(block, b.cells);
}

}  // namespace
}  // namespace akari
