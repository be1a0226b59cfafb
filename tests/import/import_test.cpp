#include "import/import.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace akari {
namespace {

// 5 columns, 3 rows:   1 . . # .
//                      . . . . .
//                      . 0 . . 4
const Puzzle kSample{5, 3, {1, 9, 9, 5, 9,  //
                            9, 9, 9, 9, 9,  //
                            9, 0, 9, 9, 4}};

// A puzz.link URL written independently of the decoder: the shortest body,
// numbered walls absorbing up to two open cells, runs split at 20.
std::string encode_url(const Puzzle& p) {
  std::string body;
  const std::size_t n = p.cells.size();
  for (std::size_t i = 0; i < n;) {
    const CellCode code = p.cells[i];
    if (code == UNDECIDED) {
      std::size_t run = 0;
      while (i < n && p.cells[i] == UNDECIDED && run < 20) ++i, ++run;
      body += static_cast<char>('f' + run);
    } else if (code == WALL) {
      body += '.';
      ++i;
    } else {
      ++i;
      int open = 0;
      while (i < n && p.cells[i] == UNDECIDED && open < 2) ++i, ++open;
      body += static_cast<char>((open == 0 ? '0' : open == 1 ? '5' : 'a') + code);
    }
  }
  return "https://puzz.link/p?lightup/" + std::to_string(p.width) + "/" +
         std::to_string(p.height) + "/" + body;
}

// ---- Text grids -----------------------------------------------------------

struct GridCase {
  const char* name;
  std::string text;
  friend void PrintTo(const GridCase& k, std::ostream* os) { *os << k.name; }
};

class GridNotation : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridNotation, ReadsTheSamplePuzzle) {
  const ImportResult r = parse_text_grid(GetParam().text);
  ASSERT_TRUE(r.puzzle) << error_message("grid", r.error);
  EXPECT_EQ(*r.puzzle, kSample);
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, GridNotation,
    ::testing::Values(
        GridCase{"Together", "1..#.\n.....\n.0..4\n"},
        GridCase{"Spaced", "1 . . # .\n. . . . .\n. 0 . . 4\n"},
        GridCase{"DashesAndCrosses", "1--x-\n-----\n-0--4\n"},
        GridCase{"MixedSpacingAndTabs", "1 ..\tX .\n.....\n . 0..4\n"},
        GridCase{"NoFinalLineEnd", "1..#.\n.....\n.0..4"},
        GridCase{"CrLf", "1..#.\r\n.....\r\n.0..4\r\n"},
        GridCase{"TrailingBlanksAndBlankLines", "1..#.  \n..... \t\n.0..4\n\n  \n\n"},
        GridCase{"LeadingBlankLines", "\n \n1..#.\n.....\n.0..4\n"},
        GridCase{"ByteOrderMark", "\xEF\xBB\xBF" "1..#.\n.....\n.0..4\n"},
        // The size line gives rows first, then columns.
        GridCase{"SizeLine", "3 5\n1..#.\n.....\n.0..4\n"},
        GridCase{"SizeLineBlankAfterCrLf", " 3  5 \r\n\r\n1 . . # .\r\n. . . . .\r\n. 0 . . 4\r\n"}),
    [](const auto& info) { return info.param.name; });

TEST(GridNotation, ReadsOneCellAndOneRowGrids) {
  EXPECT_EQ(parse_text_grid("4\n").puzzle, (Puzzle{1, 1, {4}}));
  EXPECT_EQ(parse_text_grid("1 1\n.\n").puzzle, (Puzzle{1, 1, {9}}));
  // Two single digits together are a row of walls, not a size line.
  EXPECT_EQ(parse_text_grid("12\n3.\n").puzzle, (Puzzle{2, 2, {1, 2, 3, 9}}));
}

struct BadGrid {
  const char* name;
  std::string text;
  std::int32_t line, column;
  const char* reason_part;
  friend void PrintTo(const BadGrid& k, std::ostream* os) { *os << k.name; }
};

class MalformedGrid : public ::testing::TestWithParam<BadGrid> {};

TEST_P(MalformedGrid, FailsAtThePosition) {
  const BadGrid& k = GetParam();
  const ImportResult r = parse_text_grid(k.text);
  ASSERT_FALSE(r.puzzle);
  const std::string message = error_message("p.txt", r.error);
  const std::string where = "p.txt:" + std::to_string(k.line) + ":" + std::to_string(k.column) + ": ";
  EXPECT_EQ(message.substr(0, where.size()), where) << message;
  EXPECT_NE(message.find(k.reason_part), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedGrid,
    ::testing::Values(
        BadGrid{"Letter", "..q.\n", 1, 3, "'q'"},
        BadGrid{"FiveIsNoCell", "....\n.5..\n", 2, 2, "'5'"},
        BadGrid{"LoneCarriageReturn", "..\r..\n", 1, 3, "0x0D"},
        BadGrid{"NonAscii", ".\xC3\xA9\n", 1, 2, "0xC3"},
        BadGrid{"ColumnsCountBytesAfterCrLf", "..\r\n.q\r\n", 2, 2, "'q'"},
        BadGrid{"ShortRow", "....\n..\n", 2, 3, "has 2 cells, but line 1 has 4 cells"},
        BadGrid{"ShortSpacedRow", ". . .\n.  .  \n", 2, 5, "has 2 cells"},
        BadGrid{"LongRow", "..\n...\n", 2, 3, "too many cells in the row: line 1 has 2 cells"},
        BadGrid{"LongSpacedRow", ". .\n. . .\n", 2, 5, "too many cells"},
        BadGrid{"BlankLineInside", "..\n\n..\n", 2, 1, "blank line"},
        BadGrid{"EmptyInput", "", 1, 1, "no grid"},
        BadGrid{"OnlyBlankLines", "\n  \r\n", 1, 1, "no grid"},
        BadGrid{"SizeLineAlone", "2 2\n", 2, 1, "no grid"},
        BadGrid{"SizeLineNoRows", "0 2\n..\n", 1, 1, "no rows"},
        BadGrid{"SizeLineNoColumns", "2 00\n..\n", 1, 3, "no columns"},
        BadGrid{"SizeLineTooLarge", "99999 99999\n", 1, 1, "too large"},
        BadGrid{"SizeLineHugeNumber", "1 99999999999999999999999\n.\n", 1, 1, "too large"},
        BadGrid{"FewerColumnsThanSizeLine", "2 3\n..\n..\n", 2, 3, "size line gives 3 columns"},
        BadGrid{"MoreColumnsThanSizeLine", "2 1\n..\n..\n", 2, 2, "size line gives 1 column"},
        BadGrid{"MoreRowsThanSizeLine", "1 2\n..\n..\n", 3, 1, "more rows"},
        BadGrid{"FewerRowsThanSizeLine", "3 2\n..\n..\n", 4, 1, "after 2 rows"},
        BadGrid{"FewerRowsThenBlankLines", "3 2\n..\n..\n\n\n", 4, 1, "after 2 rows"},
        BadGrid{"SecondSizeLine", "1 2\n1 2\n..\n", 3, 1, "more rows"}),
    [](const auto& info) { return info.param.name; });

// ---- URLs -----------------------------------------------------------------

TEST(PuzzleUrl, TellsUrlsFromPaths) {
  EXPECT_TRUE(is_url("https://puzz.link/p?lightup/1/1/g"));
  EXPECT_TRUE(is_url("http://x"));
  EXPECT_FALSE(is_url("puzz.link/p?lightup/1/1/g"));
  EXPECT_FALSE(is_url("-"));
  EXPECT_FALSE(is_url("httpx.txt"));
}

class UrlForm : public ::testing::TestWithParam<const char*> {};

TEST_P(UrlForm, ReadsTheSamplePuzzle) {
  const ImportResult r = parse_puzzle_url(GetParam());
  ASSERT_TRUE(r.puzzle) << error_message("", r.error);
  EXPECT_EQ(*r.puzzle, kSample);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, UrlForm,
    ::testing::Values("https://puzz.link/p?lightup/5/3/b.ma4",
                      "http://puzz.link/p?lightup/5/3/b.ma4",
                      "https://puzz.link/p?akari/5/3/b.ma4",
                      "https://Puzz.Link/p?lightup/5/3/b.ma4",
                      "https://pzv.jp/p.html?lightup/5/3/b.ma4",
                      "https://pzprxs.vercel.app/p?lightup/5/3/b.ma4",
                      // Longer spellings of the same cells.
                      "https://puzz.link/p?lightup/5/3/1h.hhhg0h4",
                      "https://puzz.link/p?lightup/5/3/6g.gjh5g4",
                      "https://puzz.link/p?lightup/005/03/b.ma4"));

TEST(PuzzleUrl, SameAsTheGridItEncodes) {
  const char* grid = "4 6\n"
                     "0.....\n"
                     "#1..2.\n"
                     "..3...\n"
                     ".....4\n";
  const ImportResult from_grid = parse_text_grid(grid);
  ASSERT_TRUE(from_grid.puzzle);
  // 0, 5 open | wall, 1 + 2 open, 2 + 1 open | 2 open, 3 + 2 open | 1 + 5 open, 4.
  // The shortest form lets the 2 absorb an open cell of the next row.
  const ImportResult from_url = parse_puzzle_url("https://puzz.link/p?lightup/6/4/0k.b7hdl4");
  ASSERT_TRUE(from_url.puzzle) << error_message("", from_url.error);
  EXPECT_EQ(*from_url.puzzle, *from_grid.puzzle);
  EXPECT_EQ(encode_url(*from_grid.puzzle), "https://puzz.link/p?lightup/6/4/ai.bcgdl4");
}

TEST(PuzzleUrl, RunLettersCountOneToTwenty) {
  for (char letter = 'g'; letter <= 'z'; ++letter) {
    const int run = letter - 'f';
    const std::string url = "https://puzz.link/p?lightup/" + std::to_string(run + 1) + "/1/" +
                            std::string(1, letter) + "4";
    const ImportResult r = parse_puzzle_url(url);
    ASSERT_TRUE(r.puzzle) << url << ": " << error_message("", r.error);
    std::vector<CellCode> want(static_cast<std::size_t>(run), UNDECIDED);
    want.push_back(CLUE_4);
    EXPECT_EQ(r.puzzle->cells, want) << url;
  }
}

struct BadUrl {
  const char* name;
  std::string url;
  std::int32_t column;  // in the whole URL, from 1
  const char* reason_part;
  friend void PrintTo(const BadUrl& k, std::ostream* os) { *os << k.url; }
};

class MalformedUrl : public ::testing::TestWithParam<BadUrl> {};

TEST_P(MalformedUrl, FailsAtThePosition) {
  const BadUrl& k = GetParam();
  const ImportResult r = parse_puzzle_url(k.url);
  ASSERT_FALSE(r.puzzle);
  const std::string message = error_message("", r.error);
  const std::string where = "URL character " + std::to_string(k.column) + ": ";
  EXPECT_EQ(message.substr(0, where.size()), where) << message;
  EXPECT_NE(message.find(k.reason_part), std::string::npos) << message;
}

// "https://puzz.link/p?lightup/" is 28 characters: the columns start at 29.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedUrl,
    ::testing::Values(
        BadUrl{"OtherHost", "https://example.com/p?lightup/1/1/g", 9, "unknown host"},
        BadUrl{"OtherPath", "https://puzz.link/q?lightup/1/1/g", 18, "/p?"},
        BadUrl{"OtherGenre", "https://puzz.link/p?nurikabe/1/1/g", 21, "genre 'nurikabe'"},
        BadUrl{"GenreCase", "https://puzz.link/p?LightUp/1/1/g", 21, "genre"},
        BadUrl{"NoSizes", "https://puzz.link/p?lightup", 28, "'/' before the columns"},
        BadUrl{"EmptyColumns", "https://puzz.link/p?lightup//1/g", 29, "number of columns"},
        BadUrl{"SignedColumns", "https://puzz.link/p?lightup/+1/1/g", 29, "'+'"},
        BadUrl{"LetterInRows", "https://puzz.link/p?lightup/1/1x/g", 32, "'x' in the number of rows"},
        BadUrl{"ZeroColumns", "https://puzz.link/p?lightup/0/1/", 29, "columns is 0"},
        BadUrl{"ZeroRows", "https://puzz.link/p?lightup/1/00/", 31, "rows is 0"},
        BadUrl{"TooLarge", "https://puzz.link/p?lightup/30000/30000/g", 29, "too large"},
        BadUrl{"HugeNumber", "https://puzz.link/p?lightup/1/99999999999999999999/g", 29, "too large"},
        BadUrl{"NoBody", "https://puzz.link/p?lightup/1/1", 32, "'/' before the puzzle body"},
        BadUrl{"EmptyBody", "https://puzz.link/p?lightup/1/1/", 33, "ends after 0 of 1"},
        BadUrl{"ShortBody", "https://puzz.link/p?lightup/3/2/.j", 35, "ends after 5 of 6"},
        BadUrl{"RunTooLong", "https://puzz.link/p?lightup/3/2/.l", 34, "runs past the 6 cells"},
        BadUrl{"ExtraCharacter", "https://puzz.link/p?lightup/1/1/gg", 34, "runs past"},
        // A numbered wall whose open cells do not fit.
        BadUrl{"WallAbsorbsTooMuch", "https://puzz.link/p?lightup/2/1/a", 33, "runs past"},
        BadUrl{"LetterF", "https://puzz.link/p?lightup/2/1/fh", 33, "'f'"},
        BadUrl{"UpperCase", "https://puzz.link/p?lightup/2/1/H", 33, "'H'"},
        BadUrl{"TrailingSlash", "https://puzz.link/p?lightup/2/1/h/", 34, "'/'"},
        BadUrl{"QuerySuffix", "https://puzz.link/p?lightup/2/1/h&x=1", 34, "'&'"}),
    [](const auto& info) { return info.param.name; });

// ---- Round trips ------------------------------------------------------------

// The same random puzzle written as a URL and as text in a random spelling.
TEST(RoundTrip, RandomPuzzlesThroughBothNotations) {
  std::mt19937 rng(20240611);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int trial = 0; trial < 300; ++trial) {
    Puzzle p;
    p.width = 1 + pick(trial < 150 ? 6 : 45);
    p.height = 1 + pick(trial < 150 ? 6 : 30);
    const int open_percent = 30 + pick(70);  // up to 99: long runs
    for (int i = 0; i < p.width * p.height; ++i) {
      const int roll = pick(100);
      p.cells.push_back(roll < open_percent ? UNDECIDED : roll % 3 == 0 ? WALL : roll % 5);
    }

    const std::string url = encode_url(p);
    const ImportResult from_url = parse_puzzle_url(url);
    ASSERT_TRUE(from_url.puzzle) << url << ": " << error_message("", from_url.error);
    EXPECT_EQ(*from_url.puzzle, p) << url;

    const bool spaced = pick(2), crlf = pick(2), size_line = pick(2);
    std::string text;
    if (size_line) text += std::to_string(p.height) + " " + std::to_string(p.width) + "\n";
    for (int r = 0; r < p.height; ++r) {
      for (int c = 0; c < p.width; ++c) {
        if (spaced && c > 0) text += ' ';
        const CellCode code = p.cells[static_cast<std::size_t>(r * p.width + c)];
        text += code == UNDECIDED ? ".-"[pick(2)] : code == WALL ? "#xX"[pick(3)] : char('0' + code);
      }
      text += crlf ? "\r\n" : "\n";
    }
    const ImportResult from_text = parse_text_grid(text);
    ASSERT_TRUE(from_text.puzzle) << text << error_message("grid", from_text.error);
    EXPECT_EQ(*from_text.puzzle, p) << text;
  }
}

// ---- Output and limits ------------------------------------------------------

TEST(FormatPuzzle, WidthHeightThenOneLinePerRow) {
  EXPECT_EQ(format_puzzle(kSample), "5 3\n1 9 9 5 9\n9 9 9 9 9\n9 0 9 9 4\n");
  EXPECT_EQ(format_puzzle(Puzzle{1, 2, {9, 5}}), "1 2\n9\n5\n");
}

TEST(FitsSolver, BoundIsTheBoardByteSize) {
  // (w + 2) * (h + 2) * 4 <= 2^31 - 1, i.e. at most 536870911 = 233 * 2304167 cells.
  EXPECT_TRUE(fits_solver(231, 2304165));
  EXPECT_FALSE(fits_solver(231, 2304166));
  EXPECT_FALSE(fits_solver(232, 2304165));
  EXPECT_TRUE(fits_solver(1, 1));
  EXPECT_FALSE(fits_solver(0, 5));
  EXPECT_FALSE(fits_solver(5, -1));
  EXPECT_FALSE(fits_solver(30000, 30000));
  EXPECT_FALSE(fits_solver(1, std::int64_t{1} << 40));
}

}  // namespace
}  // namespace akari
