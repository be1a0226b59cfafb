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
const Puzzle kSample{5,
                     3,
                     {1, 9, 9, 5, 9,  //
                      9, 9, 9, 9, 9,  //
                      9, 0, 9, 9, 4}};

// The URL the site's encoder writes, written independently of the library:
// a numbered wall takes as many of the open cells after it (0, 1 or 2) as
// come before the next wall, counting cells past the end of the grid as
// open; runs split at 20; a body that ends in '.' is closed with '/'.
std::string encode_url(const Puzzle& p) {
  std::string body;
  const std::size_t n = p.cells.size();
  for (std::size_t i = 0; i < n;) {
    const int code = p.cells[i];
    if (code == UNDECIDED) {
      std::size_t run = 0;
      while (i < n && p.cells[i] == UNDECIDED && run < 20) ++i, ++run;
      body += static_cast<char>('f' + run);
    } else if (code == WALL) {
      body += '.';
      ++i;
    } else {
      std::size_t open = 0;  // open cells up to the next wall, at most 2
      while (open < 2 && (i + 1 + open >= n || p.cells[i + 1 + open] == UNDECIDED)) ++open;
      constexpr char kFirst[] = {'0', '5', 'a'};  // by open cells folded in
      body += static_cast<char>(kFirst[open] + code);
      i += 1 + open;
    }
  }
  if (body.ends_with('.')) body += '/';
  return "https://puzz.link/p?lightup/" + std::to_string(p.width) + "/" + std::to_string(p.height) +
         "/" + body;
}

// ---- Text grids -----------------------------------------------------------

struct GridCase {
  const char* name;
  std::string text;
  friend void PrintTo(const GridCase& k, std::ostream* os) { *os << k.name; }
};

class GridNotation : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridNotation, ReadsTheSamplePuzzle) {
  const ImportResult r = import_text(GetParam().text);
  ASSERT_TRUE(r.puzzle) << error_message("grid", r.error);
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
  EXPECT_EQ(import_text("4\n").puzzle, (Puzzle{1, 1, {4}}));
  EXPECT_EQ(import_text("1 1\n.\n").puzzle, (Puzzle{1, 1, {9}}));
  // Two single digits together are a row of walls, not a size line.
  EXPECT_EQ(import_text("12\n3.\n").puzzle, (Puzzle{2, 2, {1, 2, 3, 9}}));
}

// A text grid or a pzprv3 file that fails at LINE:COLUMN.
struct BadGrid {
  const char* name;
  std::string text;
  std::int64_t line, column;
  const char* reason_part;
  friend void PrintTo(const BadGrid& k, std::ostream* os) { *os << k.name; }
};

class MalformedGrid : public ::testing::TestWithParam<BadGrid> {};

TEST_P(MalformedGrid, FailsAtThePosition) {
  const BadGrid& k = GetParam();
  const ImportResult r = import_text(k.text);
  ASSERT_FALSE(r.puzzle);
  const std::string message = error_message("p.txt", r.error);
  const std::string where =
      "p.txt:" + std::to_string(k.line) + ":" + std::to_string(k.column) + ": ";
  EXPECT_EQ(message.substr(0, where.size()), where) << message;
  EXPECT_NE(message.find(k.reason_part), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedGrid,
    ::testing::Values(
        BadGrid{"Letter", "..q.\n", 1, 3, "'q'"},
        BadGrid{"FiveIsNoCell", "....\n.5..\n", 2, 2, "'5'"},
        BadGrid{"NulByte", std::string("\0\0", 2), 1, 1, "byte 0x00"},
        BadGrid{"FiveOnTheFirstLine", "1 5 .\n", 1, 3, "'5'"},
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
        BadGrid{"SizeLineHugeNumber", "1 99999999999999999999999\n.\n", 1, 1,
                "more than 1000000000000 columns and 1 row, too large"},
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

struct UrlCase {
  const char* name;
  std::string url;
  Puzzle puzzle;
  friend void PrintTo(const UrlCase& k, std::ostream* os) { *os << k.url; }
};

class UrlForm : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlForm, ReadsThePuzzle) {
  const ImportResult r = parse_puzzle_url(GetParam().url);
  ASSERT_TRUE(r.puzzle) << error_message("", r.error);
  EXPECT_EQ(*r.puzzle, GetParam().puzzle);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, UrlForm,
    ::testing::Values(
        // The site writes the sample so: its last 4 is 'e', "4 and 2 open
        // cells", though no cell follows.
        UrlCase{"AsTheSiteWritesIt", "https://puzz.link/p?lightup/5/3/b.mae", kSample},
        UrlCase{"LastWallPlain", "https://puzz.link/p?lightup/5/3/b.ma4", kSample},
        UrlCase{"Http", "http://puzz.link/p?lightup/5/3/b.mae", kSample},
        UrlCase{"Akari", "https://puzz.link/p?akari/5/3/b.mae", kSample},
        UrlCase{"Bijutsukan", "https://puzz.link/p?bijutsukan/5/3/b.mae", kSample},
        UrlCase{"EditorLink", "https://puzz.link/p?lightup_edit/5/3/b.mae", kSample},
        UrlCase{"PlayerLink", "https://puzz.link/p?akari_play/5/3/b.mae", kSample},
        UrlCase{"EditorParameter", "https://puzz.link/p?type=editor&lightup/5/3/b.mae", kSample},
        UrlCase{"PlayerParameter", "https://puzz.link/p?type=player&bijutsukan_play/5/3/b.mae",
                kSample},
        UrlCase{"HostCase", "https://Puzz.Link/p?lightup/5/3/b.mae", kSample},
        UrlCase{"PzvPage", "https://pzv.jp/p.html?lightup/5/3/b.mae", kSample},
        UrlCase{"Vercel", "https://pzprxs.vercel.app/p?lightup/5/3/b.mae", kSample},
        UrlCase{"LongerSpelling", "https://puzz.link/p?lightup/5/3/1h.hhhg0h4", kSample},
        UrlCase{"FoldedOnce", "https://puzz.link/p?lightup/5/3/6g.gjh5g4", kSample},
        UrlCase{"LeadingZeros", "https://puzz.link/p?lightup/005/03/b.mae", kSample},
        UrlCase{"SlashAfterLetter", "https://puzz.link/p?lightup/5/3/b.mae/", kSample},
        // Past the last cell: a wall's folded cells, and the rest of a run.
        UrlCase{"SecondToLastFolds", "https://puzz.link/p?lightup/2/1/a", Puzzle{2, 1, {0, 9}}},
        UrlCase{"RunPastTheEnd", "https://puzz.link/p?lightup/3/1/.l", Puzzle{3, 1, {5, 9, 9}}},
        UrlCase{"ClosingSlash", "https://puzz.link/p?lightup/2/2/1h./",
                Puzzle{2, 2, {1, 9, 9, 5}}}),
    [](const auto& info) { return info.param.name; });

TEST(PuzzleUrl, SameAsTheGridItEncodes) {
  const char* grid =
      "4 6\n"
      "0.....\n"
      "#1..2.\n"
      "..3...\n"
      ".....4\n";
  const ImportResult from_grid = import_text(grid);
  ASSERT_TRUE(from_grid.puzzle);
  // 0, 5 open | wall, 1 + 2 open, 2 + 1 open | 2 open, 3 + 2 open | 1 + 5 open, 4.
  const ImportResult from_url = parse_puzzle_url("https://puzz.link/p?lightup/6/4/0k.b7hdl4");
  ASSERT_TRUE(from_url.puzzle) << error_message("", from_url.error);
  EXPECT_EQ(*from_url.puzzle, *from_grid.puzzle);
  // The site's form lets the 2 fold in an open cell of the next row.
  EXPECT_EQ(format_puzzle_url(*from_grid.puzzle), "https://puzz.link/p?lightup/6/4/ai.bcgdle");
}

TEST(PuzzleUrl, RunLettersCountOneToTwenty) {
  for (char letter = 'g'; letter <= 'z'; ++letter) {
    const int run = letter - 'f';
    const std::string url = "https://puzz.link/p?lightup/" + std::to_string(run + 1) + "/1/" +
                            std::string(1, letter) + "4";
    const ImportResult r = parse_puzzle_url(url);
    ASSERT_TRUE(r.puzzle) << url << ": " << error_message("", r.error);
    std::vector<std::uint8_t> want(static_cast<std::size_t>(run), UNDECIDED);
    want.push_back(CLUE_4);
    EXPECT_EQ(r.puzzle->cells, want) << url;
  }
}

// The site's rules for a numbered wall, at the end of the grid above all.
TEST(PuzzleUrl, WritesWhatTheSiteWrites) {
  const auto url = [](Puzzle p) { return format_puzzle_url(p).substr(28); };  // after "lightup/"
  EXPECT_EQ(url(Puzzle{1, 1, {4}}), "1/1/e");
  EXPECT_EQ(url(Puzzle{2, 1, {4, 9}}), "2/1/e");
  EXPECT_EQ(url(Puzzle{2, 1, {4, 5}}), "2/1/4./");
  EXPECT_EQ(url(Puzzle{3, 1, {2, 9, 0}}), "3/1/7a");
  EXPECT_EQ(url(Puzzle{4, 1, {2, 9, 9, 5}}), "4/1/c./");
  EXPECT_EQ(url(Puzzle{1, 1, {5}}), "1/1/./");
  EXPECT_EQ(url(Puzzle{1, 1, {9}}), "1/1/g");
  EXPECT_EQ(url(Puzzle{21, 2, std::vector<std::uint8_t>(42, UNDECIDED)}), "21/2/zzh");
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
        BadUrl{"EscapeInHost", "https://puzz\x1B.link/p?lightup/1/1/g", 13,
               "byte 0x1B in the host"},
        BadUrl{"OtherPath", "https://puzz.link/q?lightup/1/1/g", 18, "/p?"},
        BadUrl{"OtherGenre", "https://puzz.link/p?nurikabe/1/1/g", 21, "genre 'nurikabe'"},
        BadUrl{"GenreCase", "https://puzz.link/p?LightUp/1/1/g", 21, "genre"},
        BadUrl{"LineEndInGenre", "https://puzz.link/p?light\nup/1/1/g", 26,
               "byte 0x0A in the genre"},
        BadUrl{"OtherSuffix", "https://puzz.link/p?lightup_solve/1/1/g", 21,
               "genre 'lightup_solve'"},
        BadUrl{"TwoSuffixes", "https://puzz.link/p?lightup_play_edit/1/1/g", 21, "genre"},
        BadUrl{"OtherParameter", "https://puzz.link/p?type=viewer&lightup/1/1/g", 21, "genre"},
        BadUrl{"GenreAfterParameter", "https://puzz.link/p?type=editor&sudoku/1/1/g", 33,
               "genre 'sudoku'"},
        BadUrl{"NoSizes", "https://puzz.link/p?lightup", 28, "'/' before the columns"},
        BadUrl{"EmptyColumns", "https://puzz.link/p?lightup//1/g", 29, "number of columns"},
        BadUrl{"SignedColumns", "https://puzz.link/p?lightup/+1/1/g", 29, "'+'"},
        BadUrl{"LetterInRows", "https://puzz.link/p?lightup/1/1x/g", 32,
               "'x' in the number of rows"},
        BadUrl{"ZeroColumns", "https://puzz.link/p?lightup/0/1/", 29, "columns is 0"},
        BadUrl{"ZeroRows", "https://puzz.link/p?lightup/1/00/", 31, "rows is 0"},
        BadUrl{"TooLarge", "https://puzz.link/p?lightup/30000/30000/g", 29,
               "a grid of 30000 columns and 30000 rows is too large"},
        BadUrl{"HugeNumber", "https://puzz.link/p?lightup/99999999999999999999999/1/g", 29,
               "more than 1000000000000 columns and 1 row is too large"},
        BadUrl{"NoBody", "https://puzz.link/p?lightup/1/1", 32, "'/' before the puzzle body"},
        BadUrl{"EmptyBody", "https://puzz.link/p?lightup/1/1/", 33, "ends after 0 of 1"},
        BadUrl{"SlashAlone", "https://puzz.link/p?lightup/1/1//", 33, "'/' in the puzzle body"},
        BadUrl{"ShortBody", "https://puzz.link/p?lightup/3/2/.j", 35, "ends after 5 of 6"},
        BadUrl{"SlashBeforeTheEnd", "https://puzz.link/p?lightup/3/2/./", 34,
               "'/' in the puzzle body"},
        BadUrl{"BeginsPastTheEnd", "https://puzz.link/p?lightup/3/2/.kg", 35,
               "runs past the 6 cells"},
        BadUrl{"ExtraCharacter", "https://puzz.link/p?lightup/1/1/gg", 34, "runs past"},
        BadUrl{"AfterTheSlash", "https://puzz.link/p?lightup/1/1/./g", 35,
               "'g' after the puzzle body"},
        BadUrl{"TwoSlashes", "https://puzz.link/p?lightup/1/1/.//", 35,
               "'/' after the puzzle body"},
        BadUrl{"LetterF", "https://puzz.link/p?lightup/2/1/fh", 33, "'f'"},
        BadUrl{"UpperCase", "https://puzz.link/p?lightup/2/1/H", 33, "'H'"},
        BadUrl{"QuerySuffix", "https://puzz.link/p?lightup/2/1/h&x=1", 34, "'&'"}),
    [](const auto& info) { return info.param.name; });

// ---- pzprv3 save files --------------------------------------------------------

TEST(Pzprv3, ReadsTheRowsAndIgnoresThePlayersMarks) {
  // The player put a light (#) and a no-light mark (+) on open cells; what
  // follows the rows is the editor's own.
  const ImportResult r = import_text(
      "pzprv3\nlightup\n3\n5\n1 # . - .\n. . + . .\n. 0 . . 4\n"
      "trial data\n0 0 0\n");
  ASSERT_TRUE(r.puzzle) << error_message("f", r.error);
  EXPECT_EQ(*r.puzzle, kSample);

  for (const char* file :
       {"\xEF\xBB\xBFpzprv3.1\r\nakari\r\n3\r\n5\r\n1 . . - . \r\n. . . . .\r\n. 0 . . 4",
        "pzprv3\nbijutsukan\n3\n5\n1 . . - .\n. . . . .\n. 0 . . 4\n"}) {
    const ImportResult same = import_text(file);
    ASSERT_TRUE(same.puzzle) << file << error_message("f", same.error);
    EXPECT_EQ(*same.puzzle, kSample) << file;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pzprv3, MalformedGrid,
    ::testing::Values(
        BadGrid{"Version", "pzprv3.x\nlightup\n1\n1\n.\n", 1, 8, "version number"},
        BadGrid{"FirstLine", "pzprv3x\nlightup\n1\n1\n.\n", 1, 7, "'x'"},
        BadGrid{"OtherGenre", "pzprv3\nnurikabe\n1\n1\n.\n", 2, 1, "genre 'nurikabe'"},
        BadGrid{"EscapeInGenre", "pzprv3\nlight\x1B[2J\n1\n1\n.\n", 2, 6, "byte 0x1B"},
        BadGrid{"NoRows", "pzprv3\nlightup\n\n1\n.\n", 3, 1, "number of rows"},
        BadGrid{"ZeroColumns", "pzprv3\nlightup\n1\n0\n.\n", 4, 1, "columns is 0"},
        BadGrid{"HugeSize", "pzprv3\nlightup\n99999999999999999999\n1\n.\n", 3, 1,
                "a grid of 1 column and more than 1000000000000 rows is too large"},
        BadGrid{"LetterInSize", "pzprv3\nlightup\n2x\n1\n.\n", 3, 2, "'x' in the number of rows"},
        BadGrid{"BadCell", "pzprv3\nlightup\n1\n3\n. x .\n", 5, 3, "'x'"},
        BadGrid{"CellsTogether", "pzprv3\nlightup\n1\n3\n. ..\n", 5, 4, "space between cells"},
        BadGrid{"ShortRow", "pzprv3\nlightup\n2\n3\n. . .\n. .\n", 6, 4,
                "row has 2 of the 3 cells"},
        BadGrid{"LongRow", "pzprv3\nlightup\n1\n2\n. . .\n", 5, 5, "too many cells"},
        BadGrid{"MissingRow", "pzprv3\nlightup\n2\n1\n.\n", 6, 1, "ends after 1 of 2 rows"}),
    [](const auto& info) { return info.param.name; });

// ---- Round trips ------------------------------------------------------------

Puzzle random_puzzle(std::mt19937& rng, int max_width, int max_height) {
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  Puzzle p;
  p.width = 1 + pick(max_width);
  p.height = 1 + pick(max_height);
  const int open_percent = 30 + pick(70);  // up to 99: long runs
  for (int i = 0; i < p.width * p.height; ++i) {
    const int roll = pick(100);
    p.cells.push_back(static_cast<std::uint8_t>(roll < open_percent ? UNDECIDED
                                                : roll % 3 == 0     ? WALL
                                                                    : roll % 5));
  }
  return p;
}

// The same random puzzle as the site's URL and as text in a random spelling;
// the library writes the site's URL back.
TEST(RoundTrip, RandomPuzzlesThroughEveryNotation) {
  std::mt19937 rng(20240611);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int trial = 0; trial < 300; ++trial) {
    const Puzzle p = trial < 150 ? random_puzzle(rng, 6, 6) : random_puzzle(rng, 45, 30);

    const std::string url = encode_url(p);
    EXPECT_EQ(format_puzzle_url(p), url);
    const ImportResult from_url = parse_puzzle_url(url);
    ASSERT_TRUE(from_url.puzzle) << url << ": " << error_message("", from_url.error);
    EXPECT_EQ(*from_url.puzzle, p) << url;

    const bool spaced = pick(2), crlf = pick(2);
    // Two spaced walls alone on the first line would read as a size line.
    const bool size_line = pick(2) || (spaced && p.width == 2);
    std::string text;
    if (size_line) text += std::to_string(p.height) + " " + std::to_string(p.width) + "\n";
    std::string save =
        "pzprv3\nlightup\n" + std::to_string(p.height) + "\n" + std::to_string(p.width) + "\n";
    for (int r = 0; r < p.height; ++r) {
      for (int c = 0; c < p.width; ++c) {
        if (spaced && c > 0) text += ' ';
        if (c > 0) save += ' ';
        const int code = p.cells[static_cast<std::size_t>(r * p.width + c)];
        text += code == UNDECIDED ? ".-"[pick(2)]
                : code == WALL    ? "#xX"[pick(3)]
                                  : char('0' + code);
        save += code == UNDECIDED ? ".#+"[pick(3)] : code == WALL ? '-' : char('0' + code);
      }
      text += crlf ? "\r\n" : "\n";
      save += '\n';
    }
    const ImportResult from_text = import_text(text);
    ASSERT_TRUE(from_text.puzzle) << text << error_message("grid", from_text.error);
    EXPECT_EQ(*from_text.puzzle, p) << text;
    const ImportResult from_save = import_text(save);
    ASSERT_TRUE(from_save.puzzle) << save << error_message("save", from_save.error);
    EXPECT_EQ(*from_save.puzzle, p) << save;
  }
}

// A file is read in blocks: a grid far longer than one block, with CR LF
// line ends, reads as it does from memory.
TEST(RoundTrip, FileReadInBlocks) {
  Puzzle big{400, 300, {}};
  for (int i = 0; i < big.width * big.height; ++i)
    big.cells.push_back(i % 7 == 0 ? WALL : i % 11 == 0 ? CLUE_2 : UNDECIDED);
  std::string text;
  for (int r = 0; r < big.height; ++r) {
    for (int c = 0; c < big.width; ++c) {
      const int code = big.cells[static_cast<std::size_t>(r * big.width + c)];
      text += code == UNDECIDED ? '.' : code == WALL ? '#' : char('0' + code);
    }
    text += "\r\n";
  }
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  TextInput input(file);
  const ImportResult r = import_text(input);
  std::fclose(file);
  ASSERT_TRUE(r.puzzle) << error_message("file", r.error);
  EXPECT_EQ(*r.puzzle, big);
  EXPECT_EQ(input.read_error(), 0);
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
