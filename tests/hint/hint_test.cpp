// The judge of a player's position against what the rules alone say: hand-made
// positions, positions made from published solutions with mistakes injected,
// and small random positions held against a brute force.
#include "akari/hint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "akari/notation.h"
#include "hint/report.h"
#include "model.h"

namespace akari {
namespace {

using hint::Assessment;
using hint::Cell;
using hint::Status;

Puzzle grid(const std::string& text) {
  ReadResult read = read_text(text, Notation::kTextGrid);
  EXPECT_TRUE(read.puzzle) << read.error.reason;
  return read.puzzle.value_or(Puzzle{});
}

Assessment assess(const Puzzle& p, bool steps = false) {
  Assessment a;
  EXPECT_TRUE(hint::assess(p, {.mistakes = true, .steps = steps}, a));
  return a;
}

struct Settled {
  Cell cell;
  bool light = false;
};

// What a step settles, lights first.
std::vector<Settled> settled(const ExplainedStep& step) {
  std::vector<Settled> out;
  for (const Place& p : step.lights) out.push_back({{p.row, p.column}, true});
  for (const Place& p : step.none) out.push_back({{p.row, p.column}, false});
  return out;
}

std::string broken_list(const Assessment& a) {
  std::string out;
  for (const hint::Broken& b : a.broken) {
    out += hint::rule_name(b.rule);
    for (const Cell& c : b.cells)
      out += ' ' + std::to_string(c.row) + ',' + std::to_string(c.column);
    out += ";";
  }
  return out;
}

std::string cells(const std::vector<Cell>& list) {
  std::string out;
  for (const Cell& c : list) out += std::to_string(c.row) + "," + std::to_string(c.column) + " ";
  return out;
}

struct Case {
  const char* name;
  const char* grid;
  Status status;
  const char* broken;    // broken_list
  const char* mistakes;  // cells
  const char* next;      // the next step's rule, or ""
  friend void PrintTo(const Case& k, std::ostream* os) { *os << k.name; }
};

// Small positions, one feature each. The 3x3 round a 4 has one solution:
// lights at r1c2, r2c1, r2c3, r3c2.
const Case kCases[] = {
    {"empty", "...\n.4.\n...\n", Status::kInProgress, "", "", "number-needs-all"},
    {"solved", ".*.\n*4*\n.*.\n", Status::kSolved, "", "", ""},
    {"solved_with_dots", "+*+\n*4*\n+*.\n", Status::kSolved, "", "", ""},
    {"right_marks", ".*.\n.4.\n+..\n", Status::kInProgress, "", "", "number-needs-all"},
    {"wrong_dot", "...\n+4.\n...\n", Status::kBroken, "number-starved 2,2;", "2,1 ", ""},
    {"overfull", "**.\n*2*\n...\n", Status::kBroken,
     "lights-see-each-other 1,1 1,2;lights-see-each-other 1,1 2,1;number-overfull 2,2 1,2 2,1 "
     "2,3;",
     "", ""},
    // A row alone: each of its cells is a solution, so no mark is a mistake
    // on its own, yet two lights break a rule.
    {"lights_see", "*.*\n", Status::kBroken, "lights-see-each-other 1,1 1,3;", "", ""},
    {"three_in_a_row", "*.*.*\n", Status::kBroken,
     "lights-see-each-other 1,1 1,3;lights-see-each-other 1,3 1,5;", "", ""},
    {"unlit", "+#.\n+#.\n##.\n", Status::kBroken, "cell-unlit 1,1;cell-unlit 2,1;", "", ""},
    // Each mark is in one of the two solutions, but no solution keeps both:
    // r1c1 and r2c1 would need lights on r1c2 and r2c2, which see each other.
    {"off_track", "+.\n+.\n", Status::kOffTrack, "", "", ""},
    {"unsolvable", "1..1\n", Status::kUnsolvable, "", "", ""},
    // Two open cells: either takes the light; a mark picks one.
    {"several", "..\n##\n", Status::kInProgress, "", "", ""},
    {"several_marked", "*.\n##\n", Status::kSolved, "", "", ""},
    {"several_dotted", "+.\n##\n", Status::kInProgress, "", "", "only-one-source"},
};

class Positions : public ::testing::TestWithParam<Case> {};

TEST_P(Positions, Judged) {
  const Case& c = GetParam();
  const Assessment a = assess(grid(c.grid));
  EXPECT_EQ(hint::status_name(a.status), std::string(hint::status_name(c.status)));
  EXPECT_EQ(broken_list(a), c.broken);
  EXPECT_EQ(cells(a.mistakes), c.mistakes);
  EXPECT_EQ(a.next ? a.next->rule : "", c.next);
  EXPECT_EQ(a.completable, c.status == Status::kInProgress || c.status == Status::kSolved);
  if (c.status == Status::kInProgress && !a.next) {
    EXPECT_NE(a.end, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Hint, Positions, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Hint, SeveralSolutionsSaySo) {
  const Assessment a = assess(grid("..\n##\n"));
  EXPECT_EQ(a.solutions, hint::Solutions::kSeveral);
  EXPECT_NE(a.end.find("several solutions"), std::string::npos) << a.end;
  const std::string text = hint::text_report(grid("+.\n+.\n"), assess(grid("+.\n+.\n")), {});
  EXPECT_NE(text.find("Completable: no; the puzzle is not unique"), std::string::npos) << text;
}

// Codes 6-8 of a puzzle file are a player's marks: 6 a light whose rays are
// lit, 7 and 8 no light on a cell that still needs lighting.
TEST(Hint, PuzzleFileCodesAreMarks) {
  for (const char* text : {"2 1\n7 9\n", "2 1\n8 9\n"}) {
    const ReadResult read = read_text(text, Notation::kPuzzleFile);
    ASSERT_TRUE(read.puzzle);
    const Assessment a = assess(*read.puzzle);
    EXPECT_EQ(a.status, Status::kInProgress);
    ASSERT_TRUE(a.next);
    EXPECT_EQ(a.next->text,
              "r1c2 light: it is the only cell left that can light r1c1 (only-one-source)");
  }
  const ReadResult read = read_text("2 1\n6 9\n", Notation::kPuzzleFile);
  ASSERT_TRUE(read.puzzle);
  EXPECT_EQ(assess(*read.puzzle).status, Status::kSolved);
}

// ---- Published puzzles: hints from the solution, mistakes injected ---------

struct Published {
  Puzzle puzzle;
  std::vector<bool> lights;  // one a cell, row-major
};

Published published(const std::string& base) {
  Published p;
  const ReadResult read = read_source(base + ".txt");
  EXPECT_TRUE(read.puzzle);
  p.puzzle = read.puzzle.value_or(Puzzle{});
  p.lights.assign(p.puzzle.cells.size(), false);
  std::ifstream bulbs(base + ".bulbs");
  for (std::int32_t r = 0, c = 0; bulbs >> r && bulbs.ignore(1) && bulbs >> c;)
    p.lights[static_cast<std::size_t>((r - 1) * p.puzzle.width + c - 1)] = true;
  return p;
}

const char* const kPublished[] = {"janko-001-10x10", "janko-306-17x17"};

// Following the hints from an empty grid solves the puzzle, every step true
// to the published solution.
TEST(Hint, FollowingHintsSolves) {
  for (const char* file : kPublished) {
    SCOPED_TRACE(file);
    const Published p = published(std::string(AKARI_SOURCE_DIR) + "/tests/check/data/" + file);
    Puzzle position = p.puzzle;
    position.marks.assign(position.cells.size(), Mark::kNone);
    int steps = 0;
    for (;; ++steps) {
      const Assessment a = assess(position);
      ASSERT_TRUE(a.status == Status::kInProgress || a.status == Status::kSolved)
          << hint::status_name(a.status);
      EXPECT_EQ(a.solutions, hint::Solutions::kOne);
      EXPECT_TRUE(a.mistakes.empty());
      if (a.status == Status::kSolved) break;
      ASSERT_TRUE(a.next) << a.end;
      for (const Settled& s : settled(*a.next)) {
        const auto k =
            static_cast<std::size_t>((s.cell.row - 1) * position.width + s.cell.column - 1);
        ASSERT_EQ(s.light, p.lights[k]) << a.next->text;
        position.marks[k] = s.light ? Mark::kLight : Mark::kNoLight;
      }
      ASSERT_LT(steps, 400);
    }
    EXPECT_GT(steps, 5);
  }
}

// Some of the solution's marks, then wrong marks on random cells: the
// mistakes are exactly the wrong marks, and the position is broken or off
// track; without a wrong mark it is in progress with a true next step.
TEST(Hint, InjectedMistakesAreFound) {
  std::mt19937 rng(19);
  for (const char* file : kPublished) {
    SCOPED_TRACE(file);
    const Published p = published(std::string(AKARI_SOURCE_DIR) + "/tests/check/data/" + file);
    std::vector<std::size_t> open;
    for (std::size_t k = 0; k < p.puzzle.cells.size(); ++k)
      if (p.puzzle.cells[k] > WALL) open.push_back(k);
    for (int round = 0; round < 40; ++round) {
      Puzzle position = p.puzzle;
      position.marks.assign(position.cells.size(), Mark::kNone);
      for (const std::size_t k : open)
        if (rng() % 3 == 0) position.marks[k] = p.lights[k] ? Mark::kLight : Mark::kNoLight;
      std::vector<std::size_t> wrong;
      for (int n = round % 4; n > 0; --n) {
        const std::size_t k = open[rng() % open.size()];
        if (std::find(wrong.begin(), wrong.end(), k) != wrong.end()) continue;
        position.marks[k] = p.lights[k] ? Mark::kNoLight : Mark::kLight;
        wrong.push_back(k);
      }
      std::sort(wrong.begin(), wrong.end());
      std::string want;
      for (const std::size_t k : wrong)
        want += std::to_string(k / static_cast<std::size_t>(p.puzzle.width) + 1) + "," +
                std::to_string(k % static_cast<std::size_t>(p.puzzle.width) + 1) + " ";
      const Assessment a = assess(position);
      EXPECT_EQ(cells(a.mistakes), want);
      EXPECT_EQ(a.completable, wrong.empty());
      if (wrong.empty()) {
        ASSERT_EQ(a.status, Status::kInProgress);
        ASSERT_TRUE(a.next);
        for (const Settled& s : settled(*a.next))
          EXPECT_EQ(s.light, p.lights[static_cast<std::size_t>((s.cell.row - 1) * p.puzzle.width +
                                                               s.cell.column - 1)]);
      } else {
        EXPECT_TRUE(a.status == Status::kBroken || a.status == Status::kOffTrack)
            << hint::status_name(a.status);
        EXPECT_FALSE(a.next);
        EXPECT_EQ(hint::exit_status(a), 3);
      }
    }
  }
}

// ---- Small random positions against the brute force ------------------------

testing::Position framed(const Puzzle& p) {
  std::vector<std::string> rows;
  for (std::int32_t r = 0; r < p.height; ++r) {
    std::string row;
    for (std::int32_t c = 0; c < p.width; ++c) {
      const auto k = static_cast<std::size_t>(r * p.width + c);
      const std::uint8_t code = p.cells[k];
      const Mark mark = p.marks.empty() ? Mark::kNone : p.marks[k];
      row += code <= CLUE_4           ? static_cast<char>('0' + code)
             : code == WALL           ? '#'
             : mark == Mark::kLight   ? '*'
             : mark == Mark::kNoLight ? '+'
                                      : '.';
    }
    rows.push_back(row);
  }
  return testing::Position::parse(rows);
}

// A random board whose numbers count the lights of a random greedy
// placement (one time in ten a number is random instead, so that some boards
// have no solution), with random marks, most of them from a solution when
// there is one.
Puzzle random_position(std::mt19937& rng) {
  Puzzle p;
  p.width = 2 + static_cast<std::int32_t>(rng() % 4);
  p.height = 2 + static_cast<std::int32_t>(rng() % 4);
  const std::size_t n = static_cast<std::size_t>(p.width * p.height);
  p.cells.assign(n, UNDECIDED);
  for (std::size_t k = 0; k < n; ++k)
    if (rng() % 4 == 0) p.cells[k] = WALL;
  testing::Position board = framed(p);
  const std::int32_t s = board.stride();
  std::vector<bool> light(board.cells.size(), false), lit(board.cells.size(), false);
  std::vector<std::int32_t> open;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(board.cells.size()); ++i)
    if (board.open(i)) open.push_back(i);
  std::shuffle(open.begin(), open.end(), rng);
  for (const std::int32_t i : open) {
    if (lit[static_cast<std::size_t>(i)]) continue;
    light[static_cast<std::size_t>(i)] = lit[static_cast<std::size_t>(i)] = true;
    for (const std::int32_t step : {-s, 1, s, -1})
      for (std::int32_t j = i + step; board.open(j); j += step)
        lit[static_cast<std::size_t>(j)] = true;
  }
  for (std::size_t k = 0; k < n; ++k) {
    if (p.cells[k] != WALL || rng() % 3 == 0) continue;
    const std::int32_t i = board.at(
        {static_cast<std::int32_t>(k) / p.width + 1, static_cast<std::int32_t>(k) % p.width + 1});
    int count = 0;
    for (const std::int32_t j : {i - s, i + 1, i + s, i - 1})
      count += light[static_cast<std::size_t>(j)] ? 1 : 0;
    p.cells[k] =
        static_cast<std::uint8_t>(rng() % 10 == 0 ? rng() % 5 : static_cast<unsigned>(count));
  }
  board = framed(p);
  const auto solutions = testing::all_solutions(board, 1);
  p.marks.assign(n, Mark::kNone);
  const unsigned density = 2 + rng() % 4;
  for (std::size_t k = 0; k < n; ++k) {
    if (p.cells[k] <= WALL || rng() % density != 0) continue;
    const auto i = static_cast<std::size_t>(board.at(
        {static_cast<std::int32_t>(k) / p.width + 1, static_cast<std::int32_t>(k) % p.width + 1}));
    bool on = rng() % 2 == 0;
    if (!solutions.empty() && rng() % 4 != 0) on = solutions[0][i];
    p.marks[k] = on ? Mark::kLight : Mark::kNoLight;
  }
  return p;
}

TEST(Hint, AgreesWithBruteForce) {
  std::mt19937 rng(2024);
  std::array<int, 5> seen{};
  int searched = 0;
  for (int round = 0; round < 2500 && !HasFailure(); ++round) {
    const Puzzle p = random_position(rng);
    const testing::Position position = framed(p);
    Puzzle bare = p;
    bare.marks.clear();
    const testing::Position puzzle = framed(bare);
    const auto all = testing::all_solutions(puzzle, 2);
    const auto kept = testing::all_solutions(position, 1);
    const Assessment a = assess(p, true);
    SCOPED_TRACE(format_text_grid(p));
    ++seen[static_cast<std::size_t>(a.status)];

    EXPECT_EQ(a.solutions, all.empty()       ? hint::Solutions::kNone
                           : all.size() == 1 ? hint::Solutions::kOne
                                             : hint::Solutions::kSeveral);
    if (all.empty()) {
      EXPECT_EQ(a.status, Status::kUnsolvable);
      continue;
    }
    EXPECT_EQ(a.completable, !kept.empty());
    // A broken rule leaves no completion.
    if (!a.broken.empty()) {
      EXPECT_TRUE(kept.empty());
    }
    std::string mistakes;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(position.cells.size()); ++i) {
      const CellCode code = position.cells[static_cast<std::size_t>(i)];
      if (code != LIGHT && code != NO_LIGHT) continue;
      testing::Position one_mark = puzzle;
      one_mark.cells[static_cast<std::size_t>(i)] = code;
      const bool shared = !testing::all_solutions(one_mark, 1).empty();
      if (!shared)
        mistakes += std::to_string(i / position.stride()) + "," +
                    std::to_string(i % position.stride()) + " ";
    }
    EXPECT_EQ(cells(a.mistakes), mistakes);
    // Mistakes that only a search per mark finds.
    if (a.solutions == hint::Solutions::kSeveral && !a.mistakes.empty()) ++searched;

    std::vector<bool> lights(position.cells.size(), false);
    for (std::size_t i = 0; i < lights.size(); ++i) lights[i] = position.cells[i] == LIGHT;
    EXPECT_EQ(a.status == Status::kSolved, testing::solution_fault(position, lights) == "");
    if (a.status != Status::kInProgress) continue;
    // Every step holds in every completion of the position (up to 64 of
    // them), and the next step is the first.
    const auto completions = testing::all_solutions(position, 64);
    for (const ExplainedStep& s : a.steps)
      for (const Settled& c : settled(s))
        for (const auto& l : completions)
          EXPECT_EQ(l[static_cast<std::size_t>(position.at({c.cell.row, c.cell.column}))], c.light)
              << s.text;
    EXPECT_EQ(a.next.has_value(), !a.steps.empty());
    if (a.next && !a.steps.empty()) {
      EXPECT_EQ(a.next->text, a.steps[0].text);
    }
  }
  EXPECT_GT(searched, 30);
  // The sample reaches every status.
  for (const int n : seen)
    EXPECT_GT(n, 30) << seen[0] << " " << seen[1] << " " << seen[2] << " " << seen[3] << " "
                     << seen[4] << ", searched " << searched;
}

TEST(Hint, Reports) {
  const Puzzle p = grid(".*.\n.4.\n+..\n");
  const Assessment a = assess(p, true);
  EXPECT_EQ(hint::json_report(a, false),
            "{\"status\":\"in progress\",\"broken\":[],\"solutions\":\"one\",\"completable\":true,"
            "\"mistakes\":[],\"next\":{\"rule\":\"number-needs-all\",\"tier\":1,\"cells\":[[2,1,"
            "\"light\"],[2,3,\"light\"],[3,2,\"light\"]],\"because\":[[1,2],[2,2]]}}\n");
  const std::string text = hint::text_report(p, a, {.mistakes = true, .steps = true});
  EXPECT_NE(text.find("Status: in progress\nBroken rules: none\nCompletable: yes\nMistakes: none"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\nSteps:\n1. r2c1 light, r2c3 light, r3c2 light: "), std::string::npos)
      << text;

  const Assessment broken = assess(grid("*.*\n"));
  EXPECT_EQ(hint::json_report(broken, false),
            "{\"status\":\"broken\",\"broken\":[{\"rule\":\"lights-see-each-other\",\"cells\":[[1,"
            "1],[1,3]]}],\"solutions\":\"several\",\"completable\":false,\"mistakes\":[],"
            "\"next\":null}\n");
  EXPECT_EQ(hint::exit_status(broken), 3);
  EXPECT_EQ(hint::exit_status(assess(grid("1#1\n"))), 4);
}

}  // namespace
}  // namespace akari
