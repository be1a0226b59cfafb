#include <gtest/gtest.h>

#include <string>

#include "puzzle/notation.h"
#include "samples.h"

namespace akari {
namespace {

using testing::BadText;
using testing::kSample;

ReadResult pzprv3(std::string_view text) { return read_text(text, Notation::kPzprv3); }

TEST(Pzprv3, ReadsTheRowsAndThePlayersMarks) {
  // The player put a light (#) and a no-light mark (+) on open cells; what
  // follows the rows is the editor's own.
  const ReadResult r = pzprv3(
      "pzprv3\nlightup\n3\n5\n1 # . - .\n. . + . .\n. 0 . . 4\n"
      "trial data\n0 0 0\n");
  ASSERT_TRUE(r.puzzle) << format_error("f", r.error);
  EXPECT_EQ(*r.puzzle, testing::marked_sample());
  EXPECT_EQ(r.notation, Notation::kPzprv3);

  for (const char* file :
       {"\xEF\xBB\xBFpzprv3.1\r\nakari\r\n3\r\n5\r\n1 . . - . \r\n. . . . .\r\n. 0 . . 4",
        "pzprv3\nbijutsukan\n3\n5\n1 . . - .\n. . . . .\n. 0 . . 4\n"}) {
    const ReadResult same = pzprv3(file);
    ASSERT_TRUE(same.puzzle) << file << format_error("f", same.error);
    EXPECT_EQ(*same.puzzle, kSample) << file;
  }
}

class MalformedPzprv3 : public ::testing::TestWithParam<BadText> {};

TEST_P(MalformedPzprv3, FailsAtThePosition) {
  testing::expect_refused_at(read_text(GetParam().text, Notation::kPzprv3), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedPzprv3,
    ::testing::Values(
        BadText{"Version", "pzprv3.x\nlightup\n1\n1\n.\n", 1, 8, "version number"},
        BadText{"FirstLine", "pzprv3x\nlightup\n1\n1\n.\n", 1, 7, "'x'"},
        BadText{"OtherGenre", "pzprv3\nnurikabe\n1\n1\n.\n", 2, 1, "genre 'nurikabe'"},
        BadText{"EscapeInGenre", "pzprv3\nlight\x1B[2J\n1\n1\n.\n", 2, 6, "byte 0x1B"},
        BadText{"NoRows", "pzprv3\nlightup\n\n1\n.\n", 3, 1, "number of rows"},
        BadText{"ZeroColumns", "pzprv3\nlightup\n1\n0\n.\n", 4, 1, "columns is 0"},
        BadText{"HugeSize", "pzprv3\nlightup\n99999999999999999999\n1\n.\n", 3, 1,
                "a grid of 1 column and more than 1000000000000 rows is too large"},
        BadText{"LetterInSize", "pzprv3\nlightup\n2x\n1\n.\n", 3, 2, "'x' in the number of rows"},
        BadText{"BadCell", "pzprv3\nlightup\n1\n3\n. x .\n", 5, 3, "'x'"},
        BadText{"CellsTogether", "pzprv3\nlightup\n1\n3\n. ..\n", 5, 4, "space between cells"},
        BadText{"ShortRow", "pzprv3\nlightup\n2\n3\n. . .\n. .\n", 6, 4,
                "row has 2 of the 3 cells"},
        BadText{"LongRow", "pzprv3\nlightup\n1\n2\n. . .\n", 5, 5, "too many cells"},
        BadText{"MissingRow", "pzprv3\nlightup\n2\n1\n.\n", 6, 1, "ends after 1 of 2 rows"}),
    [](const auto& info) { return info.param.name; });

TEST(Pzprv3, WritesWhatItReads) {
  const std::string marked = format_pzprv3(testing::marked_sample());
  EXPECT_EQ(marked, "pzprv3\nlightup\n3\n5\n1 # . - .\n. . + . .\n. 0 . . 4\n");
  EXPECT_EQ(pzprv3(marked).puzzle, testing::marked_sample());
  EXPECT_EQ(pzprv3(format_pzprv3(kSample)).puzzle, kSample);
  // Solving codes: a light, a lit cell (open), a no-light mark.
  EXPECT_EQ(format_pzprv3(Puzzle{3, 1, {6, 7, 8}, {}}), "pzprv3\nlightup\n1\n3\n# . +\n");
}

}  // namespace
}  // namespace akari
