// One input as the tools name it: the notation found from the argument and
// the content, forced notations, the one-line errors, and every notation
// written and read back.
#include "puzzle/notation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>

#include "samples.h"

namespace akari {
namespace {

using testing::kSample;

struct Detected {
  const char* name;
  std::string text;
  Notation notation;
  Puzzle puzzle;
  friend void PrintTo(const Detected& k, std::ostream* os) { *os << k.name; }
};

class Detection : public ::testing::TestWithParam<Detected> {};

TEST_P(Detection, Reads) {
  const Detected& k = GetParam();
  const ReadResult r = read_text(k.text);
  ASSERT_TRUE(r.puzzle) << format_error("p", r.error);
  EXPECT_EQ(r.notation, k.notation);
  EXPECT_EQ(*r.puzzle, k.puzzle);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, Detection,
    ::testing::Values(
        Detected{"PuzzleFile", "5 3\n1 9 9 5 9\n9 9 9 9 9\n9 0 9 9 4\n", Notation::kPuzzleFile,
                 kSample},
        Detected{"TextAfterTheLastCell", "2 1 9 1e1", Notation::kPuzzleFile, {2, 1, {9, 1}, {}}},
        Detected{"SolvingCodes", "3 1 6 7 8", Notation::kPuzzleFile, {3, 1, {6, 7, 8}, {}}},
        Detected{"Grid", "1*.#.\n..+..\n.0..4\n", Notation::kTextGrid, testing::marked_sample()},
        Detected{"GridWithSizeLine", "3 5\n1 . . # .\n. . . . .\n. 0 . . 4\n", Notation::kTextGrid,
                 kSample},
        Detected{"GridOfOneNumber", "3\n", Notation::kTextGrid, {1, 1, {3}, {}}},
        Detected{"GridAfterByteOrderMark",
                 "\xEF\xBB\xBF"
                 "1..#.\n.....\n.0..4\n",
                 Notation::kTextGrid, kSample},
        Detected{"Pzprv3", "pzprv3\nlightup\n3\n5\n1 # . - .\n. . + . .\n. 0 . . 4\n",
                 Notation::kPzprv3, testing::marked_sample()},
        Detected{"Pzprv3AfterByteOrderMark",
                 "\xEF\xBB\xBFpzprv3.1\nakari\n1\n1\n.\n",
                 Notation::kPzprv3,
                 {1, 1, {9}, {}}},
        // Content both read: akari's reader accepts it, so it is a puzzle
        // file (width 2, height 3), not the grid of 2 rows and 3 columns.
        Detected{"BothReadItAsAPuzzleFile",
                 "2 3\n0 1 2\n3 4 0\n",
                 Notation::kPuzzleFile,
                 {2, 3, {0, 1, 2, 3, 4, 0}, {}}},
        // A mark spoils the puzzle file; the grid still reads it.
        Detected{"ByteOrderMarkBeforeAGridOfNumbers",
                 "\xEF\xBB\xBF"
                 "2 2\n1 2\n3 4\n",
                 Notation::kTextGrid,
                 {2, 2, {1, 2, 3, 4}, {}}}),
    [](const auto& info) { return info.param.name; });

struct Refused {
  const char* name;
  std::string text;
  Notation notation;  // whose error is reported
  ReadError error;
  friend void PrintTo(const Refused& k, std::ostream* os) { *os << k.name; }
};

class DetectionFails : public ::testing::TestWithParam<Refused> {};

TEST_P(DetectionFails, Reports) {
  const Refused& k = GetParam();
  const ReadResult r = read_text(k.text, Notation::kDetect, CodePolicy::kPuzzleCodes);
  ASSERT_FALSE(r.puzzle);
  EXPECT_EQ(r.notation, k.notation);
  EXPECT_EQ(r.error, k.error);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, DetectionFails,
    ::testing::Values(
        // The puzzle-file reading stopped before a character of the grid.
        Refused{"GridTypo",
                "1..#q\n",
                Notation::kTextGrid,
                {"unexpected 'q'; a cell is one of . - # x X * + 0 1 2 3 4", 1, 5}},
        Refused{"GridWithSizeLine",
                "1 1\n..\n",
                Notation::kTextGrid,
                {"too many cells in the row: the size line gives 1 column", 2, 2}},
        // Else the puzzle file's error.
        Refused{"PuzzleFileLetter",
                "2 2\n9 9\n9 x\n",
                Notation::kPuzzleFile,
                {"expected the code of cell 4 of 4, found 'x'", 3, 3}},
        Refused{"PuzzleFileOfNumbersOnly",
                "2 2\n1 2\n3\n",
                Notation::kPuzzleFile,
                {"expected the code of cell 4 of 4, found the end of the file", 4, 1}},
        Refused{"NegativeHeight",
                "3 -3\n9 9 9\n",
                Notation::kPuzzleFile,
                {"the height must be at least 1", 1, 3}},
        Refused{"Empty",
                "",
                Notation::kPuzzleFile,
                {"expected the width, found the end of the file", 1, 1}},
        Refused{"ByteOrderMarkBeforeAPuzzleFile",
                "\xEF\xBB\xBF"
                "1 1\n9\n",
                Notation::kPuzzleFile,
                {"a puzzle file cannot begin with a UTF-8 byte order mark (bytes EF BB BF)", 1, 1}},
        Refused{"ByteOrderMarkBeforeAGridTypo",
                "\xEF\xBB\xBF"
                "1..#q\n",
                Notation::kTextGrid,
                {"unexpected 'q'; a cell is one of . - # x X * + 0 1 2 3 4", 1, 5}},
        // A puzzle file is never read as a grid, though the policy refuses it.
        Refused{"SolvingCodeInAPuzzleFile",
                "2 1 6 9",
                Notation::kPuzzleFile,
                {"code 6 (a light) is solving state; a puzzle to analyse holds only codes 0-5 "
                 "and 9",
                 1, 5}},
        Refused{"Pzprv3FirstLine",
                "pzprv3x\nlightup\n1\n1\n.\n",
                Notation::kPzprv3,
                {"unexpected 'x' on the first line; expected pzprv3 or pzprv3.N", 1, 7}}),
    [](const auto& info) { return info.param.name; });

// The puzzle-file reading keeps what it read for the grid to read again,
// also across the blocks a file is read in.
TEST(Detection, ReadsAGridAgainAfterAPuzzleFileReadingOfManyBlocks) {
  constexpr int kRows = 400, kColumns = 100;
  std::string text = std::to_string(kRows) + " " + std::to_string(kColumns) + "\n";
  Puzzle want{kColumns, kRows, {}, {}};
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      // Numbered walls only, spaced, until the last row: a puzzle file to
      // its reader until the first '.'.
      const int code = r == kRows - 1 && c == 0 ? UNDECIDED : (r + c) % 5;
      want.cells.push_back(static_cast<std::uint8_t>(code));
      text += code == UNDECIDED ? "." : std::to_string(code);
      text += c + 1 < kColumns ? " " : "\n";
    }
  }
  ASSERT_GT(text.size(), 65536u * 1);
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  TextInput input(file);
  const ReadResult r = read_text(input);
  std::fclose(file);
  ASSERT_TRUE(r.puzzle) << format_error("file", r.error);
  EXPECT_EQ(r.notation, Notation::kTextGrid);
  EXPECT_EQ(*r.puzzle, want);
}

// ---- read_source --------------------------------------------------------------

std::string temp_file(const std::string& name, const std::string& content) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("akari-notation-" + name)).string();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(content.data(), 1, content.size(), f);
  std::fclose(f);
  return path;
}

TEST(ReadSource, UrlsAndPaths) {
  const ReadResult url = read_source("https://puzz.link/p?lightup/5/3/b.mae");
  EXPECT_EQ(url.notation, Notation::kUrl);
  EXPECT_EQ(url.puzzle, kSample);

  const std::string path = temp_file("sample.txt", "1..#.\n.....\n.0..4\n");
  const ReadResult grid = read_source(path);
  EXPECT_EQ(grid.notation, Notation::kTextGrid);
  EXPECT_EQ(grid.puzzle, kSample);
  // A forced notation reads the file as that notation only.
  const ReadResult forced = read_source(path, Notation::kPuzzleFile);
  EXPECT_FALSE(forced.puzzle);
  EXPECT_EQ(format_error(path, forced.error), path + ":1:2: expected the height, found '.'");
  EXPECT_EQ(read_source(path, Notation::kTextGrid).puzzle, kSample);
  // --from url takes the argument for a URL, whatever it looks like.
  EXPECT_EQ(format_error(path, read_source(path, Notation::kUrl).error),
            "URL character 1: expected the URL to start with http:// or https://");
  std::remove(path.c_str());
}

TEST(ReadSource, InputsThatCannotBeRead) {
  const std::string missing = "/nonexistent/akari/puzzle.txt";
  const ReadResult r = read_source(missing);
  EXPECT_FALSE(r.puzzle);
  EXPECT_EQ(r.error, (ReadError{"cannot read '" + missing + "': No such file or directory", 0, 0}));
  const std::string dir = std::filesystem::temp_directory_path().string();
  EXPECT_EQ(format_error(dir, read_source(dir).error), "cannot read '" + dir + "': Is a directory");
}

TEST(FormatError, OneLineForEachKindOfPlace) {
  EXPECT_EQ(format_error("p.txt", {"why", 3, 4}), "p.txt:3:4: why");
  EXPECT_EQ(format_error("-", {"why", 1, 1}), "<stdin>:1:1: why");
  EXPECT_EQ(format_error("https://puzz.link/p?x", {"why", 0, 21}), "URL character 21: why");
  EXPECT_EQ(format_error("p.txt", {"cannot read 'p.txt': oops", 0, 0}),
            "cannot read 'p.txt': oops");
}

TEST(NotationNames, ForTheCommandLine) {
  for (const Notation n : {Notation::kDetect, Notation::kPuzzleFile, Notation::kUrl,
                           Notation::kPzprv3, Notation::kTextGrid})
    EXPECT_EQ(notation_named(notation_name(n)), n);
  EXPECT_EQ(notation_name(Notation::kPuzzleFile), "puzzle");
  EXPECT_EQ(notation_name(Notation::kTextGrid), "grid");
  EXPECT_EQ(notation_named("text"), std::nullopt);
}

// ---- Every notation, written and read back ------------------------------------

// What each notation keeps of a puzzle: the URL and the puzzle file have no
// marks.
void expect_every_notation_reads_back(const Puzzle& p, const std::string& what) {
  Puzzle unmarked = p;
  unmarked.marks.clear();
  const ReadResult file = read_text(format_puzzle_file(p), Notation::kPuzzleFile);
  EXPECT_EQ(file.puzzle, unmarked) << what;
  const std::string url = format_url(p);
  const ReadResult from_url = read_url(url);
  EXPECT_EQ(from_url.puzzle, unmarked) << what << " " << url;
  const ReadResult save = read_text(format_pzprv3(p), Notation::kDetect);
  EXPECT_EQ(save.notation, Notation::kPzprv3) << what;
  EXPECT_EQ(save.puzzle, p) << what;
  const ReadResult grid = read_text(format_text_grid(p), Notation::kTextGrid);
  EXPECT_EQ(grid.puzzle, p) << what;
}

TEST(RoundTrip, EveryExample) {
  int examples = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(AKARI_SOURCE_DIR) + "/examples")) {
    if (entry.path().extension() != ".txt") continue;
    const std::string path = entry.path().string();
    const ReadResult r = read_source(path);
    ASSERT_TRUE(r.puzzle) << format_error(path, r.error);
    EXPECT_EQ(r.notation, Notation::kPuzzleFile) << path;
    expect_every_notation_reads_back(*r.puzzle, path);
    ++examples;
  }
  EXPECT_GT(examples, 0);
}

// Random puzzles with marks through every writer, and spelled in the many
// ways a person writes a grid or a save file.
TEST(RoundTrip, RandomPuzzlesThroughEveryNotation) {
  std::mt19937 rng(20240611);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int trial = 0; trial < 300; ++trial) {
    Puzzle p =
        trial < 150 ? testing::random_puzzle(rng, 6, 6) : testing::random_puzzle(rng, 45, 30);
    testing::add_random_marks(rng, p);
    expect_every_notation_reads_back(p, "trial " + std::to_string(trial));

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
        const auto i = static_cast<std::size_t>(r * p.width + c);
        const int code = p.cells[i];
        const Mark mark = p.marks.empty() ? Mark::kNone : p.marks[i];
        text += mark == Mark::kLight     ? '*'
                : mark == Mark::kNoLight ? '+'
                : code == UNDECIDED      ? ".-"[pick(2)]
                : code == WALL           ? "#xX"[pick(3)]
                                         : char('0' + code);
        save += mark == Mark::kLight     ? '#'
                : mark == Mark::kNoLight ? '+'
                : code == UNDECIDED      ? '.'
                : code == WALL           ? '-'
                                         : char('0' + code);
      }
      text += crlf ? "\r\n" : "\n";
      save += '\n';
    }
    const ReadResult from_text = read_text(text, Notation::kTextGrid);
    ASSERT_TRUE(from_text.puzzle) << text << format_error("grid", from_text.error);
    EXPECT_EQ(*from_text.puzzle, p) << text;
    // Found as a grid too, unless akari's reader takes it: then it is a
    // puzzle file (a grid of numbered walls may read as one).
    const ReadResult detected = read_text(text);
    if (!read_text(text, Notation::kPuzzleFile).puzzle) {
      EXPECT_EQ(detected.puzzle, p) << text;
    }
    const ReadResult from_save = read_text(save);
    ASSERT_TRUE(from_save.puzzle) << save << format_error("save", from_save.error);
    EXPECT_EQ(*from_save.puzzle, p) << save;
  }
}

}  // namespace
}  // namespace akari
