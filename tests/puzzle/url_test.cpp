#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "puzzle/notation.h"
#include "samples.h"

namespace akari {
namespace {

using testing::kSample;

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
  friend void PrintTo(const UrlCase& k, std::ostream* os) { *os << k.name; }
};

class UrlForm : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlForm, ReadsThePuzzle) {
  const ReadResult r = read_url(GetParam().url);
  ASSERT_TRUE(r.puzzle) << format_error("", r.error);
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
        UrlCase{"SecondToLastFolds", "https://puzz.link/p?lightup/2/1/a", Puzzle{2, 1, {0, 9}, {}}},
        UrlCase{"RunPastTheEnd", "https://puzz.link/p?lightup/3/1/.l", Puzzle{3, 1, {5, 9, 9}, {}}},
        UrlCase{"ClosingSlash", "https://puzz.link/p?lightup/2/2/1h./",
                Puzzle{2, 2, {1, 9, 9, 5}, {}}}),
    [](const auto& info) { return info.param.name; });

TEST(PuzzleUrl, SameAsTheGridItEncodes) {
  const char* grid =
      "4 6\n"
      "0.....\n"
      "#1..2.\n"
      "..3...\n"
      ".....4\n";
  const ReadResult from_grid = read_text(grid, Notation::kTextGrid);
  ASSERT_TRUE(from_grid.puzzle);
  // 0, 5 open | wall, 1 + 2 open, 2 + 1 open | 2 open, 3 + 2 open | 1 + 5 open, 4.
  const ReadResult from_url = read_url("https://puzz.link/p?lightup/6/4/0k.b7hdl4");
  ASSERT_TRUE(from_url.puzzle) << format_error("", from_url.error);
  EXPECT_EQ(*from_url.puzzle, *from_grid.puzzle);
  // The site's form lets the 2 fold in an open cell of the next row.
  EXPECT_EQ(format_url(*from_grid.puzzle), "https://puzz.link/p?lightup/6/4/ai.bcgdle");
}

TEST(PuzzleUrl, RunLettersCountOneToTwenty) {
  for (char letter = 'g'; letter <= 'z'; ++letter) {
    const int run = letter - 'f';
    const std::string url = "https://puzz.link/p?lightup/" + std::to_string(run + 1) + "/1/" +
                            std::string(1, letter) + "4";
    const ReadResult r = read_url(url);
    ASSERT_TRUE(r.puzzle) << url << ": " << format_error("", r.error);
    std::vector<std::uint8_t> want(static_cast<std::size_t>(run), UNDECIDED);
    want.push_back(CLUE_4);
    EXPECT_EQ(r.puzzle->cells, want) << url;
  }
}

// The site's rules for a numbered wall, at the end of the grid above all.
TEST(PuzzleUrl, WritesWhatTheSiteWrites) {
  const auto url = [](Puzzle p) { return format_url(p).substr(28); };  // after "lightup/"
  EXPECT_EQ(url(Puzzle{1, 1, {4}, {}}), "1/1/e");
  EXPECT_EQ(url(Puzzle{2, 1, {4, 9}, {}}), "2/1/e");
  EXPECT_EQ(url(Puzzle{2, 1, {4, 5}, {}}), "2/1/4./");
  EXPECT_EQ(url(Puzzle{3, 1, {2, 9, 0}, {}}), "3/1/7a");
  EXPECT_EQ(url(Puzzle{4, 1, {2, 9, 9, 5}, {}}), "4/1/c./");
  EXPECT_EQ(url(Puzzle{1, 1, {5}, {}}), "1/1/./");
  EXPECT_EQ(url(Puzzle{1, 1, {9}, {}}), "1/1/g");
  EXPECT_EQ(url(Puzzle{21, 2, std::vector<std::uint8_t>(42, UNDECIDED), {}}), "21/2/zzh");
}

struct BadUrl {
  const char* name;
  std::string url;
  std::int32_t column;  // in the whole URL, from 1
  const char* reason_part;
  friend void PrintTo(const BadUrl& k, std::ostream* os) { *os << k.name; }
};

class MalformedUrl : public ::testing::TestWithParam<BadUrl> {};

TEST_P(MalformedUrl, FailsAtThePosition) {
  const BadUrl& k = GetParam();
  const ReadResult r = read_url(k.url);
  ASSERT_FALSE(r.puzzle);
  const std::string message = format_error("", r.error);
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

// The same random puzzle as the site writes it, read back.
TEST(PuzzleUrl, RandomPuzzlesRoundTrip) {
  std::mt19937 rng(20240611);
  for (int trial = 0; trial < 300; ++trial) {
    const Puzzle p =
        trial < 150 ? testing::random_puzzle(rng, 6, 6) : testing::random_puzzle(rng, 45, 30);
    const std::string url = encode_url(p);
    EXPECT_EQ(format_url(p), url);
    const ReadResult back = read_url(url);
    ASSERT_TRUE(back.puzzle) << url << ": " << format_error("", back.error);
    EXPECT_EQ(*back.puzzle, p) << url;
  }
}

// A URL holds walls and open cells only.
TEST(PuzzleUrl, SolvingStateAndMarksAreWrittenAsOpenCells) {
  EXPECT_EQ(format_url(Puzzle{4, 1, {6, 7, 8, 9}, {}}), "https://puzz.link/p?lightup/4/1/j");
  EXPECT_EQ(format_url(testing::marked_sample()), format_url(kSample));
}

}  // namespace
}  // namespace akari
