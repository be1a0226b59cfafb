#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <string>

#include "export/puzzle_file.h"
#include "import/import.h"

namespace akari {
namespace {

TEST(PuzzleFile, ReadsWhatAkariReads) {
  const Puzzle want{3, 2, {1, 9, 5, 9, 0, 9}};
  for (const char* text : {"3 2\n1 9 5\n9 0 9\n",
                           "\t3\r\n2 1 9 5 9 0 9",          // line breaks carry no meaning
                           "+3 002 1 9 5 9 -0 9 and more",  // signs, zeros; the rest unread
                           "3 2 1 9 5 9 0 9x"}) {
    const ImportResult r = read_puzzle_file(text);
    ASSERT_TRUE(r.puzzle) << text << ": " << error_message("p", r.error);
    EXPECT_EQ(*r.puzzle, want) << text;
  }
}

struct BadFile {
  const char* name;
  std::string text;
  std::int64_t line, column;
  const char* reason_part;
  friend void PrintTo(const BadFile& k, std::ostream* os) { *os << k.name; }
};

class MalformedFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(MalformedFile, FailsAtThePosition) {
  const BadFile& k = GetParam();
  const ImportResult r = read_puzzle_file(k.text);
  ASSERT_FALSE(r.puzzle);
  const std::string message = error_message("p", r.error);
  const std::string where = "p:" + std::to_string(k.line) + ":" + std::to_string(k.column) + ": ";
  EXPECT_EQ(message.substr(0, where.size()), where) << message;
  EXPECT_NE(message.find(k.reason_part), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedFile,
    ::testing::Values(
        BadFile{"Empty", "", 1, 1, "expected the width, found the end of the file"},
        BadFile{"NulByte", std::string("\0", 1), 1, 1, "found byte 0x00"},
        BadFile{"EscapeByte", "3 \x1B[2J", 1, 3, "expected the height, found byte 0x1B"},
        BadFile{"ZeroWidth", "0 1 9", 1, 1, "width must be at least 1"},
        BadFile{"NegativeHeight", "1\n -1 9", 2, 2, "height must be at least 1"},
        BadFile{"TooLarge", "30000 30000", 1, 1,
                "a grid of 30000 columns and 30000 rows is too large"},
        BadFile{"HugeNumber", "1 99999999999999999999999", 1, 1,
                "a grid of 1 column and more than 1000000000000 rows is too large"},
        BadFile{"Light", "2 1\n9 6", 2, 3, "code 6 (a light) is solving state"},
        BadFile{"Lit", "1 1 7", 1, 5, "code 7 (a lit cell)"},
        BadFile{"NoLight", "1 1 8", 1, 5, "code 8 (a cell marked as having no light)"},
        BadFile{"CodeTen", "1 1 10", 1, 5, "not a cell code"},
        BadFile{"NegativeCode", "1 1 -5", 1, 5, "not a cell code"},
        BadFile{"ShortFile", "2 2 9 9 9\n", 2, 1, "code of cell 4 of 4, found the end of the file"},
        BadFile{"Letter", "2 1 9 x", 1, 7, "code of cell 2 of 2, found 'x'"},
        BadFile{"SignAlone", "2 1 9 - 9", 1, 8, "found byte 0x20"}),
    [](const auto& info) { return info.param.name; });

// Export, then import: every puzzle comes back.
void expect_round_trip(const Puzzle& p, const std::string& what) {
  const ImportResult read = read_puzzle_file(format_puzzle(p));
  ASSERT_TRUE(read.puzzle) << what << ": " << error_message("p", read.error);
  const std::string url = format_puzzle_url(*read.puzzle);
  const ImportResult back = parse_puzzle_url(url);
  ASSERT_TRUE(back.puzzle) << what << " " << url << ": " << error_message("", back.error);
  EXPECT_EQ(*back.puzzle, p) << what << " " << url;
}

TEST(RoundTrip, EveryExample) {
  int examples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(AKARI_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const ImportResult r = read_puzzle_file(text.str());
    ASSERT_TRUE(r.puzzle) << entry.path() << ": " << error_message("p", r.error);
    expect_round_trip(*r.puzzle, entry.path().filename().string());
    ++examples;
  }
  EXPECT_GT(examples, 0);
}

TEST(RoundTrip, RandomPuzzles) {
  std::mt19937 rng(424242);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int trial = 0; trial < 300; ++trial) {
    Puzzle p;
    p.width = 1 + pick(trial < 200 ? 4 : 40);
    p.height = 1 + pick(trial < 200 ? 4 : 40);
    const int open_percent = pick(101);
    for (int i = 0; i < p.width * p.height; ++i) {
      const int roll = pick(100);
      p.cells.push_back(static_cast<std::uint8_t>(roll < open_percent ? UNDECIDED : roll % 6));
    }
    expect_round_trip(p, "trial " + std::to_string(trial));
  }
}

}  // namespace
}  // namespace akari
