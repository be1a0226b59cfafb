#include "app/reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "board/board_memory.h"

namespace akari {
namespace {

std::string write_temp(const std::string& content) {
  char name[] = "/tmp/akari-reader-XXXXXX";
  const int fd = mkstemp(name);
  std::FILE* f = fdopen(fd, "wb");
  std::fwrite(content.data(), 1, content.size(), f);
  std::fclose(f);
  return name;
}

struct ReadCase {
  const char* name;
  std::string content;
  bool ok;
  std::int32_t width = 0, height = 0;
  std::vector<CellCode> puzzle = {};  // expected puzzle cells, row by row
};

class ReadPuzzle : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadPuzzle, BuildsTheFramedBoardOrFails) {
  const ReadCase& k = GetParam();
  const std::string path = write_temp(k.content);
  Board b;
  const bool ok = read_puzzle(path.c_str(), b);
  std::remove(path.c_str());
  ASSERT_EQ(ok, k.ok);
  if (!ok) return;
  EXPECT_EQ(b.width, k.width);
  EXPECT_EQ(b.height, k.height);
  EXPECT_EQ(b.stride, k.width + 2);
  EXPECT_EQ(b.byte_size, (k.width + 2) * (k.height + 2) * 4);
  std::vector<CellCode> puzzle;
  for (std::int32_t r = 0; r < k.height + 2; ++r)
    for (std::int32_t c = 0; c < k.width + 2; ++c) {
      const CellCode code = b.cells[r * b.stride + c];
      if (r == 0 || c == 0 || r == k.height + 1 || c == k.width + 1)
        EXPECT_EQ(code, WALL) << "frame at " << r << "," << c;
      else
        puzzle.push_back(code);
    }
  EXPECT_EQ(puzzle, k.puzzle);
  release_board(b.cells);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadPuzzle,
    ::testing::Values(
        ReadCase{"OneCell", "1 1 9", true, 1, 1, {9}},
        // Width comes first: two rows of three cells.
        ReadCase{"WidthFirst", "3 2\n0 1 2\n3 4 5\n", true, 3, 2, {0, 1, 2, 3, 4, 5}},
        ReadCase{
            "LineStructureIgnored", "3\n2 0\n1\t2 3\r\n\n4\f5", true, 3, 2, {0, 1, 2, 3, 4, 5}},
        ReadCase{"EveryCodeKeptAsRead",
                 "5 2 0 1 2 3 4 5 6 7 8 9",
                 true,
                 5,
                 2,
                 {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        ReadCase{"PlusSign", "+1 +1 +3", true, 1, 1, {3}},
        ReadCase{"LeadingZeros", "0002 01 00000000000000000009 8", true, 2, 1, {9, 8}},
        ReadCase{"ExtraNumbersIgnored", "1 1 9 9 9 17 -4", true, 1, 1, {9}},
        ReadCase{"TrailingTextGlued", "2 1 9 9abc,.", true, 2, 1, {9, 9}},
        ReadCase{"Empty", "", false}, ReadCase{"OnlySpace", " \n\t ", false},
        ReadCase{"NoHeight", "3", false}, ReadCase{"ZeroWidth", "0 3", false},
        ReadCase{"NegativeHeight", "3 -3", false}, ReadCase{"NegativeZero", "-0 1 9", false},
        ReadCase{"CodeTen", "1 1 10", false}, ReadCase{"CodeMinusOne", "1 1 -1", false},
        ReadCase{"OneCellShort", "2 2 9 9 9", false},
        ReadCase{"LetterAfterCells", "2 2 9 9 x 9", false},
        ReadCase{"LetterAsWidth", "a 2 9 9", false}, ReadCase{"Fraction", "2 1 9.5 9", false},
        ReadCase{"Comma", "2,1 9 9", false}, ReadCase{"SignAlone", "1 1 + 9", false},
        ReadCase{"DoubleSign", "1 1 --9", false},
        // Digits beyond the 32-bit range are refused, never wrapped: 2^32 + 1
        // would wrap to 1, a valid width.
        ReadCase{"WidthWrapsTo1", "4294967297 1 9", false},
        ReadCase{"CodeWrapsTo9", "1 1 4294967305", false},
        ReadCase{"WidthBeyondInt32", "2147483648 1 9", false},
        ReadCase{"HugeDigitRun", "1 1 99999999999999999999999999999999999", false},
        // (2147483647 + 2) * 3 * 4 overflows 32 bits into a small value.
        ReadCase{"MaxWidth", "2147483647 1 9", false},
        ReadCase{"MaxBoth", "2147483647 2147483647 9", false},
        ReadCase{"ThirtyThousandSquare", "30000 30000 9", false},
        // (23168 + 2) * (23168 + 2) * 4 = 2147395600 fits; one more row does not.
        ReadCase{"JustOverLimit", "23168 23169 9", false}),
    [](const auto& info) { return info.param.name; });

TEST(ReadPuzzleFile, MissingFileAndDirectoryFail) {
  Board b;
  EXPECT_FALSE(read_puzzle("/nonexistent/akari/puzzle.txt", b));
  EXPECT_FALSE(read_puzzle("/tmp", b));
}

}  // namespace
}  // namespace akari
