#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "puzzle/notation.h"
#include "samples.h"

namespace akari {
namespace {

using testing::BadText;
using testing::kSample;

std::optional<Puzzle> grid(std::string_view text) {
  return read_text(text, Notation::kTextGrid).puzzle;
}

struct GridCase {
  const char* name;
  std::string text;
  friend void PrintTo(const GridCase& k, std::ostream* os) { *os << k.name; }
};

class GridNotation : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridNotation, ReadsTheSample) {
  const ReadResult r = read_text(GetParam().text, Notation::kTextGrid);
  ASSERT_TRUE(r.puzzle) << format_error("grid", r.error);
  EXPECT_EQ(*r.puzzle, kSample);
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, GridNotation,
    ::testing::Values(GridCase{"Together", "1..#.\n.....\n.0..4\n"},
                      GridCase{"Spaced", "1 . . # .\n. . . . .\n. 0 . . 4\n"},
                      GridCase{"DashesAndCrosses", "1--x-\n-----\n-0--4\n"},
                      GridCase{"MixedSpacingAndTabs", "1 ..\tX .\n.....\n . 0..4\n"},
                      GridCase{"NoFinalLineEnd", "1..#.\n.....\n.0..4"},
                      GridCase{"CrLf", "1..#.\r\n.....\r\n.0..4\r\n"},
                      GridCase{"TrailingBlanksAndBlankLines", "1..#.  \n..... \t\n.0..4\n\n  \n\n"},
                      GridCase{"LeadingBlankLines", "\n \n1..#.\n.....\n.0..4\n"},
                      GridCase{"ByteOrderMark",
                               "\xEF\xBB\xBF"
                               "1..#.\n.....\n.0..4\n"},
                      // The size line gives rows first, then columns.
                      GridCase{"SizeLine", "3 5\n1..#.\n.....\n.0..4\n"},
                      GridCase{"SizeLineBlankAfterCrLf",
                               " 3  5 \r\n\r\n1 . . # .\r\n. . . . .\r\n. 0 . . 4\r\n"}),
    [](const auto& info) { return info.param.name; });

TEST(GridNotation, ReadsOneCellAndOneRowGrids) {
  EXPECT_EQ(grid("4\n"), (Puzzle{1, 1, {4}, {}}));
  EXPECT_EQ(grid("1 1\n.\n"), (Puzzle{1, 1, {9}, {}}));
  // Two single digits together are a row of walls, not a size line.
  EXPECT_EQ(grid("12\n3.\n"), (Puzzle{2, 2, {1, 2, 3, 9}, {}}));
}

class MalformedGrid : public ::testing::TestWithParam<BadText> {};

TEST_P(MalformedGrid, FailsAtThePosition) {
  testing::expect_refused_at(read_text(GetParam().text, Notation::kTextGrid), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedGrid,
    ::testing::Values(
        BadText{"Letter", "..q.\n", 1, 3, "'q'"},
        BadText{"FiveIsNoCell", "....\n.5..\n", 2, 2, "'5'"},
        BadText{"NulByte", std::string("\0\0", 2), 1, 1, "byte 0x00"},
        BadText{"FiveOnTheFirstLine", "1 5 .\n", 1, 3, "'5'"},
        BadText{"LoneCarriageReturn", "..\r..\n", 1, 3, "0x0D"},
        BadText{"NonAscii", ".\xC3\xA9\n", 1, 2, "0xC3"},
        BadText{"ColumnsCountBytesAfterCrLf", "..\r\n.q\r\n", 2, 2, "'q'"},
        BadText{"ShortRow", "....\n..\n", 2, 3, "has 2 cells, but line 1 has 4 cells"},
        BadText{"ShortSpacedRow", ". . .\n.  .  \n", 2, 5, "has 2 cells"},
        BadText{"LongRow", "..\n...\n", 2, 3, "too many cells in the row: line 1 has 2 cells"},
        BadText{"LongSpacedRow", ". .\n. . .\n", 2, 5, "too many cells"},
        BadText{"BlankLineInside", "..\n\n..\n", 2, 1, "blank line"},
        BadText{"EmptyInput", "", 1, 1, "no grid"},
        BadText{"OnlyBlankLines", "\n  \r\n", 1, 1, "no grid"},
        BadText{"SizeLineAlone", "2 2\n", 2, 1, "no grid"},
        BadText{"SizeLineNoRows", "0 2\n..\n", 1, 1, "no rows"},
        BadText{"SizeLineNoColumns", "2 00\n..\n", 1, 3, "no columns"},
        BadText{"SizeLineTooLarge", "99999 99999\n", 1, 1, "too large"},
        BadText{"SizeLineHugeNumber", "1 99999999999999999999999\n.\n", 1, 1,
                "more than 1000000000000 columns and 1 row, too large"},
        BadText{"FewerColumnsThanSizeLine", "2 3\n..\n..\n", 2, 3, "size line gives 3 columns"},
        BadText{"MoreColumnsThanSizeLine", "2 1\n..\n..\n", 2, 2, "size line gives 1 column"},
        BadText{"MoreRowsThanSizeLine", "1 2\n..\n..\n", 3, 1, "more rows"},
        BadText{"FewerRowsThanSizeLine", "3 2\n..\n..\n", 4, 1, "after 2 rows"},
        BadText{"FewerRowsThenBlankLines", "3 2\n..\n..\n\n\n", 4, 1, "after 2 rows"},
        BadText{"SecondSizeLine", "1 2\n1 2\n..\n", 3, 1, "more rows"}),
    [](const auto& info) { return info.param.name; });

TEST(GridNotation, MarksAreLightsAndNoLightMarksOnOpenCells) {
  const ReadResult r = read_text("1*.#.\n..+..\n.0..4\n", Notation::kTextGrid);
  ASSERT_TRUE(r.puzzle) << format_error("grid", r.error);
  EXPECT_EQ(*r.puzzle, testing::marked_sample());
  // A size line is no row: its digits leave no marks behind.
  EXPECT_EQ(grid("1 2\n*+\n"), (Puzzle{2, 1, {9, 9}, {Mark::kLight, Mark::kNoLight}}));
}

TEST(GridNotation, WritesCellsSideBySide) {
  EXPECT_EQ(format_text_grid(kSample), "1..#.\n.....\n.0..4\n");
  EXPECT_EQ(format_text_grid(testing::marked_sample()), "1*.#.\n..+..\n.0..4\n");
  // Solving codes: a light, a lit cell (open), a no-light mark.
  EXPECT_EQ(format_text_grid(Puzzle{3, 1, {6, 7, 8}, {}}), "*.+\n");
  // Two numbered walls side by side are no size line.
  EXPECT_EQ(grid(format_text_grid(Puzzle{2, 1, {1, 2}, {}})), (Puzzle{2, 1, {1, 2}, {}}));
}

// A file is read in blocks: a grid far longer than one block, with CR LF
// line ends, reads as it does from memory.
TEST(GridNotation, FileReadInBlocks) {
  Puzzle big{400, 300, {}, {}};
  for (int i = 0; i < big.width * big.height; ++i)
    big.cells.push_back(i % 7 == 0 ? WALL : i % 11 == 0 ? CLUE_2 : UNDECIDED);
  std::string text = format_text_grid(big);
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
    text.insert(at, 1, '\r');
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  TextInput input(file);
  const ReadResult r = read_text_grid(input);
  std::fclose(file);
  ASSERT_TRUE(r.puzzle) << format_error("file", r.error);
  EXPECT_EQ(*r.puzzle, big);
  EXPECT_EQ(input.read_error(), 0);
}

}  // namespace
}  // namespace akari
