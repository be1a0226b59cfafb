// The puzzle-file reader under both policies: akari's (read_board, which
// frames the puzzle into a block of the heap and says only whether it could)
// and the tools' (the place and reason of every fault), which must accept
// and refuse exactly the same files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "board/board_memory.h"
#include "failing_heap.h"
#include "puzzle/board_file.h"
#include "puzzle/notation.h"
#include "samples.h"
#include "support/bad_inputs.h"

namespace akari {
namespace {

using testing::heap_counts;
using testing::reset_heap;

// A file holding `content`, removed again when it goes.
class TempFile {
 public:
  explicit TempFile(const std::string& content) {
    char name[] = "/tmp/akari-puzzle-file-XXXXXX";
    const int fd = mkstemp(name);
    std::FILE* f = fdopen(fd, "wb");
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
    path_ = name;
  }
  ~TempFile() { std::remove(path_.c_str()); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const char* path() const { return path_.c_str(); }

 private:
  std::string path_;
};

ReadResult read_file_text(const std::string& text, CodePolicy policy = CodePolicy::kAnyCode) {
  return read_text(text, Notation::kPuzzleFile, policy);
}

// akari's reading of `text`: the puzzle inside the frame, or nothing.
std::optional<Puzzle> read_as_akari(const std::string& text) {
  const TempFile file(text);
  Board b;
  if (!read_board(file.path(), b)) return std::nullopt;
  EXPECT_EQ(b.stride, b.width + 2);
  EXPECT_EQ(b.byte_size, framed_byte_size(b.width, b.height));
  FramedBoard framed{b.width, b.height, b.stride,
                     std::vector<CellCode>(b.cells, b.cells + b.byte_size / 4)};
  release_board(b.cells);
  EXPECT_EQ(frame(unframe(framed)).cells, framed.cells) << "the frame is not all WALL";
  return unframe(framed);
}

struct GoodFile {
  const char* name;
  std::string text;
  Puzzle puzzle;
  friend void PrintTo(const GoodFile& k, std::ostream* os) { *os << k.name; }
};

class WellFormedFile : public ::testing::TestWithParam<GoodFile> {};

TEST_P(WellFormedFile, ReadsUnderBothPolicies) {
  const GoodFile& k = GetParam();
  const ReadResult tools = read_file_text(k.text);
  ASSERT_TRUE(tools.puzzle) << format_error("p", tools.error);
  EXPECT_EQ(*tools.puzzle, k.puzzle);
  EXPECT_EQ(tools.notation, Notation::kPuzzleFile);
  EXPECT_EQ(read_as_akari(k.text), k.puzzle);
}

INSTANTIATE_TEST_SUITE_P(
    Files, WellFormedFile,
    ::testing::Values(
        GoodFile{"OneCell", "1 1 9", {1, 1, {9}, {}}},
        // Width comes first: two rows of three cells.
        GoodFile{"WidthFirst", "3 2\n0 1 2\n3 4 5\n", {3, 2, {0, 1, 2, 3, 4, 5}, {}}},
        GoodFile{
            "LineStructureIgnored", "3\n2 0\n1\t2 3\r\n\n4\v5\f", {3, 2, {0, 1, 2, 3, 4, 5}, {}}},
        GoodFile{"EveryCodeKeptAsRead",
                 "5 2 0 1 2 3 4 5 6 7 8 9",
                 {5, 2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}}},
        GoodFile{"Signs", "+1 +1 +3", {1, 1, {3}, {}}},
        GoodFile{"LeadingZeros", "0002 01 00000000000000000009 8", {2, 1, {9, 8}, {}}},
        GoodFile{"NegativeZeroCell", "1 1 -0", {1, 1, {0}, {}}},
        GoodFile{"ExtraNumbersIgnored", "1 1 9 9 9 17 -4", {1, 1, {9}, {}}},
        GoodFile{"TrailingTextGlued", "2 1 9 9abc,.", {2, 1, {9, 9}, {}}},
        // After the last cell nothing is read: not even what makes the
        // last word no number.
        GoodFile{"ExponentAfterLastCell", "2 1 9 1e1", {2, 1, {9, 1}, {}}},
        GoodFile{"BinaryAfterLastCell", std::string("1 1 5\0\xFF\x1B", 8), {1, 1, {5}, {}}}),
    [](const auto& info) { return info.param.name; });

struct BadFile {
  const char* name;
  std::string text;
  std::int64_t line, column;
  const char* reason;
  friend void PrintTo(const BadFile& k, std::ostream* os) { *os << k.name; }
};

class MalformedFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(MalformedFile, RefusedUnderBothPolicies) {
  const BadFile& k = GetParam();
  const ReadResult r = read_file_text(k.text);
  ASSERT_FALSE(r.puzzle);
  EXPECT_EQ(r.error, (ReadError{k.reason, k.line, k.column}));
  EXPECT_EQ(r.notation, Notation::kPuzzleFile);
  EXPECT_FALSE(read_as_akari(k.text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedFile,
    ::testing::Values(
        BadFile{"Empty", "", 1, 1, "expected the width, found the end of the file"},
        BadFile{"OnlySpace", " \n\t ", 2, 3, "expected the width, found the end of the file"},
        BadFile{"NoHeight", "3", 1, 2, "expected the height, found the end of the file"},
        BadFile{"NulByte", std::string("\0", 1), 1, 1, "expected the width, found byte 0x00"},
        BadFile{"EscapeByte", "3 \x1B[2J", 1, 3, "expected the height, found byte 0x1B"},
        BadFile{"ByteOrderMark",
                "\xEF\xBB\xBF"
                "1 1 9",
                1, 1, "expected the width, found a UTF-8 byte order mark (bytes EF BB BF)"},
        BadFile{"ZeroWidth", "0 3 9 9 9", 1, 1, "the width must be at least 1"},
        BadFile{"NegativeZeroWidth", "-0 1 9", 1, 1, "the width must be at least 1"},
        BadFile{"NegativeHeight", "1\n -1 9", 2, 2, "the height must be at least 1"},
        BadFile{"TooLarge", "30000 30000", 1, 1,
                "a grid of 30000 columns and 30000 rows is too large to solve"},
        BadFile{"JustOverLimit", "23168 23169 9", 1, 1,
                "a grid of 23168 columns and 23169 rows is too large to solve"},
        // (2147483647 + 2) * 3 * 4 overflows 32 bits into a small value.
        BadFile{"MaxWidth", "2147483647 1 9", 1, 1,
                "a grid of 2147483647 columns and 1 row is too large to solve"},
        // Digits beyond the 32-bit range are refused, never wrapped: 2^32 + 1
        // would wrap to 1, a valid width.
        BadFile{"WidthWrapsTo1", "4294967297 1 9", 1, 1,
                "a grid of 4294967297 columns and 1 row is too large to solve"},
        BadFile{"HugeNumber", "1 99999999999999999999999", 1, 1,
                "a grid of 1 column and more than 1000000000000 rows is too large to solve"},
        BadFile{"CodeTen", "1 1 10", 1, 5,
                "10 is not a cell code: 0-4 a numbered wall, 5 a wall, 9 an open cell, 6-8 "
                "solving state"},
        BadFile{"CodeMinusOne", "1 1 -1", 1, 5,
                "-1 is not a cell code: 0-4 a numbered wall, 5 a wall, 9 an open cell, 6-8 "
                "solving state"},
        BadFile{"CodeWrapsTo9", "1 1 4294967305", 1, 5,
                "4294967305 is not a cell code: 0-4 a numbered wall, 5 a wall, 9 an open cell, "
                "6-8 solving state"},
        BadFile{"HugeNegativeCode", "1 1 -99999999999999999999", 1, 5,
                "less than -1000000000000 is not a cell code: 0-4 a numbered wall, 5 a wall, 9 "
                "an open cell, 6-8 solving state"},
        BadFile{"OneCellShort", "2 2 9 9 9\n", 2, 1,
                "expected the code of cell 4 of 4, found the end of the file"},
        BadFile{"LetterAfterCells", "2 2 9 9 x 9", 1, 9,
                "expected the code of cell 3 of 4, found 'x'"},
        BadFile{"LetterAsWidth", "a 2 9 9", 1, 1, "expected the width, found 'a'"},
        BadFile{"Fraction", "2 1 9.5 9", 1, 6, "expected the code of cell 2 of 2, found '.'"},
        BadFile{"Comma", "2,1 9 9", 1, 2, "expected the height, found ','"},
        BadFile{"SignAlone", "2 1 9 - 9", 1, 8,
                "expected the code of cell 2 of 2, found byte 0x20"},
        BadFile{"DoubleSign", "1 1 --9", 1, 6, "expected the code of cell 1 of 1, found '-'"},
        // The cells of a huge claim are counted, not allocated.
        BadFile{"ClaimWithoutCells", "23000 23000\n9\n", 3, 1,
                "expected the code of cell 2 of 529000000, found the end of the file"}),
    [](const auto& info) { return info.param.name; });

// Codes 6-8 are akari's; the tools that analyse a puzzle refuse them, once
// the file is otherwise read as akari reads it.
TEST(SolvingCodes, RefusedOnlyByThePuzzleCodesPolicy) {
  const Puzzle given{3, 1, {6, 7, 8}, {}};
  EXPECT_EQ(read_file_text("3 1 6 7 8").puzzle, given);
  EXPECT_EQ(read_as_akari("3 1 6 7 8"), given);

  const struct {
    const char* text;
    ReadError error;
  } cases[] = {
      {"3 1\n9 6 8",
       {"code 6 (a light) is solving state; a puzzle to analyse holds only codes "
        "0-5 and 9",
        2, 3}},
      {"1 1 7",
       {"code 7 (a lit cell) is solving state; a puzzle to analyse holds only codes 0-5 "
        "and 9",
        1, 5}},
      {"2 1 5 +8",
       {"code 8 (a cell marked as having no light) is solving state; a puzzle to "
        "analyse holds only codes 0-5 and 9",
        1, 7}},
      // A fault after the solving code comes first: akari refuses the file.
      {"2 1 6 x", {"expected the code of cell 2 of 2, found 'x'", 1, 7}},
  };
  for (const auto& k : cases) {
    const ReadResult r = read_file_text(k.text, CodePolicy::kPuzzleCodes);
    EXPECT_FALSE(r.puzzle) << k.text;
    EXPECT_EQ(r.error, k.error) << k.text;
  }
}

TEST(FormatPuzzleFile, WidthHeightThenOneLinePerRow) {
  EXPECT_EQ(format_puzzle_file(Puzzle{5, 3, {1, 9, 9, 5, 9, 9, 9, 9, 9, 9, 9, 0, 9, 9, 4}, {}}),
            "5 3\n1 9 9 5 9\n9 9 9 9 9\n9 0 9 9 4\n");
  EXPECT_EQ(format_puzzle_file(Puzzle{1, 2, {9, 5}, {}}), "1 2\n9\n5\n");
  // Solving codes are written as they are; marks are no part of the file.
  EXPECT_EQ(format_puzzle_file(Puzzle{3, 1, {6, 9, 8}, {Mark::kNone, Mark::kLight, Mark::kNone}}),
            "3 1\n6 9 8\n");
  const Puzzle p{2, 2, {0, 6, 7, 9}, {}};
  EXPECT_EQ(read_file_text(format_puzzle_file(p)).puzzle, p);
}

// The heap is asked for the framed board only once the last cell is read:
// a claim of half a billion cells followed by one cell asks it for nothing.
TEST(ReadBoard, AsksTheHeapOnlyAfterTheLastCell) {
  const TempFile claim("23000 23000\n9\n");
  Board b;
  reset_heap();
  EXPECT_FALSE(read_board(claim.path(), b));
  EXPECT_EQ(heap_counts().attempts, 0);

  const TempFile one("2 1 9 5");
  reset_heap();
  ASSERT_TRUE(read_board(one.path(), b));
  EXPECT_EQ(heap_counts().attempts, 1);
  EXPECT_EQ(b.byte_size, 4 * 3 * 4);
  release_board(b.cells);
  EXPECT_EQ(heap_counts().releases, 1);

  // A refused board is a failure with nothing left allocated.
  reset_heap(1, 1);
  EXPECT_FALSE(read_board(one.path(), b));
  EXPECT_EQ(heap_counts().allocations, 0);
}

TEST(ReadBoard, MissingFileAndDirectoryFail) {
  Board b;
  EXPECT_FALSE(read_board("/nonexistent/akari/puzzle.txt", b));
  EXPECT_FALSE(read_board("/tmp", b));
}

// ---- The catalogue of bad inputs --------------------------------------------

TEST(BadInputCatalogue, NamesEveryFileOnce) {
  EXPECT_EQ(testing::catalogue_fault(AKARI_SOURCE_DIR), "");
}

class BadInputFile : public ::testing::TestWithParam<testing::BadInput> {};

// What akari, the puzzle-file reader and the detection of notations make
// of each file.
TEST_P(BadInputFile, Read) {
  const testing::BadInput& k = GetParam();
  const std::string path = k.path(AKARI_SOURCE_DIR);
  Board b;
  EXPECT_EQ(read_board(path.c_str(), b), k.akari_status == 0);
  const std::string prefix = path + ":";

  const ReadResult file = read_source(path, Notation::kPuzzleFile, CodePolicy::kPuzzleCodes);
  ASSERT_FALSE(file.puzzle);
  EXPECT_EQ(format_error(path, file.error), prefix + k.puzzle_error);

  const ReadResult detected = read_source(path, Notation::kDetect, CodePolicy::kPuzzleCodes);
  if (k.detected_error().empty()) {
    EXPECT_TRUE(detected.puzzle) << format_error(path, detected.error);
    EXPECT_EQ(detected.notation, Notation::kTextGrid);
  } else {
    ASSERT_FALSE(detected.puzzle);
    EXPECT_EQ(format_error(path, detected.error), prefix + k.detected_error());
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, BadInputFile,
                         ::testing::ValuesIn(testing::bad_inputs(AKARI_SOURCE_DIR)),
                         [](const auto& info) { return testing::test_name(info.param); });

}  // namespace
}  // namespace akari
