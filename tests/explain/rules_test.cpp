// Hand-made positions: the first step each rule gives, in words and with the
// cells it rests on; how a walkthrough ends; a nested trial and a guess.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "explain/explain.h"
#include "model.h"

namespace akari {
namespace {

using explain::Cell;
using explain::ExplainOptions;
using explain::Outcome;
using explain::Rule;
using explain::Walkthrough;
using testing::Position;

std::string names(const std::vector<Cell>& cells) {
  std::string out;
  for (const Cell& c : cells) {
    if (!out.empty()) out += ' ';
    out += explain::cell_name(c);
  }
  return out;
}

Walkthrough first_step(const Position& p) {
  ExplainOptions hint;
  hint.max_steps = 1;
  return explain::explain(p.width, p.height, p.cells, hint);
}

struct FirstStep {
  const char* name;
  std::vector<std::string> grid;
  const char* text;     // the first step as step_text says it
  const char* because;  // its reasons, row-major
};

void PrintTo(const FirstStep& k, std::ostream* os) { *os << k.name; }

class EasiestStep : public ::testing::TestWithParam<FirstStep> {};

TEST_P(EasiestStep, NamesTheRuleAndWhatItRestsOn) {
  const FirstStep& k = GetParam();
  const Position p = Position::parse(k.grid);
  const Walkthrough w = first_step(p);
  ASSERT_EQ(w.steps.size(), 1u);
  EXPECT_EQ(explain::step_text(w.steps[0], p.width, p.cells), k.text);
  EXPECT_EQ(names(w.steps[0].because), k.because);
  EXPECT_EQ(testing::check_walkthrough(p, w), "");
  // The whole walkthrough starts with the same step.
  const Walkthrough all = explain::explain(p.width, p.height, p.cells);
  ASSERT_FALSE(all.steps.empty());
  EXPECT_EQ(explain::step_text(all.steps[0], p.width, p.cells), k.text);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, EasiestStep,
    ::testing::Values(
        FirstStep{"NeedsAll",
                  {"2.", ".."},
                  "r1c2 light, r2c1 light: the 2 at r1c1 has exactly two free neighbours left "
                  "(number-needs-all)",
                  "r1c1"},
        // The light mark lights its column; the 1 beside it is satisfied.
        FirstStep{"Satisfied",
                  {"*1.", "..."},
                  "r1c3 none, r2c2 none: the 1 at r1c2 already has its light (number-satisfied)",
                  "r1c1 r1c2"},
        // Both the marked cell and its one candidate say so; the marked cell
        // comes first as the site.
        FirstStep{"OnlyOneSource",
                  {"+#.", ".#."},
                  "r2c1 light: it is the only cell left that can light r1c1 (only-one-source)",
                  "r1c1"},
        FirstStep{"OnlyOneSourceItself",
                  {".#.", "##."},
                  "r1c1 light: no other cell can light it (only-one-source)",
                  ""},
        FirstStep{"OneSpare",
                  {"...", ".3.", "..."},
                  "r1c1 none, r1c3 none, r3c1 none, r3c3 none: the 3 at r2c2 can leave only one "
                  "free neighbour without a light, so one of the two beside each of these "
                  "cells lights it (one-spare)",
                  "r2c2"},
        // The 3's one-spare corner r1c4 comes after the pair's first cell.
        FirstStep{"DiagonalPairThree",
                  {".#..", "..3.", ".1.#", "...."},
                  "r1c3 light, r2c4 light, r3c1 none, r4c2 none: the 1 at r3c2 needs one more "
                  "light, so r2c2 and r3c3 hold at most one, and the 3 at r2c3 needs its other "
                  "two neighbours and one of those two, the last light of the 1 at r3c2 "
                  "(diagonal-pair)",
                  "r2c3 r3c2"},
        // The 1 at r2c2 has its other neighbours marked.
        FirstStep{"DiagonalPairOne",
                  {".+..", "+1..", "..1.", "...."},
                  "r3c4 none, r4c3 none: the 1 at r2c2 gets its last light on r2c3 or r3c2, "
                  "which is the one light of the 1 at r3c3 (diagonal-pair)",
                  "r1c2 r2c1 r2c2 r3c3"},
        FirstStep{"DiagonalPairTwo",
                  {"....", ".1..", "..2.", "...."},
                  "r4c4 none: the 1 at r2c2 needs one more light, so r2c3 and r3c2 hold at "
                  "most one, and the 2 at r3c3 gets a light on its far side, which lights it "
                  "(diagonal-pair)",
                  "r2c2 r3c3"},
        // A light on r1c1 lights r1c3 and completes the 1, which takes r2c2.
        FirstStep{"StarveNumber",
                  {"....", "1.2#", "...."},
                  "r1c1 none: a light there would leave the 2 at r2c3 too few free neighbours "
                  "(light-would-starve-number)",
                  "r2c1 r2c3"},
        // r1c1 holds no light and only r1c2 and r2c1 can light it; r2c2 sees both.
        FirstStep{"DarkenCell",
                  {"+.#", "...", "#.."},
                  "r2c2 none: a light there would leave r1c1 with nothing to light it "
                  "(light-would-darken-cell)",
                  "r1c1"},
        // A light on r1c2 lights r1c3 and r2c2: the 1 at r2c3 needs r3c3,
        // whose light leaves the 1 at r2c4 nothing.
        FirstStep{"Trial",
                  {"....", "..11", ".1..", ".1.."},
                  "r1c2 none: with a light there, the 1 at r2c4 can no longer get enough lights "
                  "after one step (trial)",
                  "r2c3 r2c4"}));

TEST(Trial, ChainLeadsToTheContradiction) {
  const Position p = Position::parse({"....", "..11", ".1..", ".1.."});
  const Walkthrough w = first_step(p);
  ASSERT_EQ(w.steps.size(), 1u);
  const explain::Step& s = w.steps[0];
  ASSERT_EQ(s.chain.size(), 1u);
  EXPECT_EQ(explain::step_text(s.chain[0], p.width, p.cells),
            "r3c3 light: the 1 at r2c3 has exactly one free neighbour left (number-needs-all)");
  // It rests on the cells the assumed light lit.
  EXPECT_EQ(names(s.chain[0].because), "r1c3 r2c2 r2c3");
  EXPECT_EQ(s.conflict.fault, explain::Fault::kNumberStarved);
  EXPECT_EQ(names(s.conflict.subject), "r2c4");
  EXPECT_EQ(names(s.conflict.because), "r1c4 r3c4");
}

struct Ending {
  const char* name;
  std::vector<std::string> grid;
  ExplainOptions options;
  Outcome outcome;
  std::size_t steps;
  const char* detail;  // the conflict's text, or the undetermined cell
};

void PrintTo(const Ending& k, std::ostream* os) { *os << k.name; }

class Endings : public ::testing::TestWithParam<Ending> {};

TEST_P(Endings, SayWhyTheWalkthroughStops) {
  const Ending& k = GetParam();
  const Position p = Position::parse(k.grid);
  const Walkthrough w = explain::explain(p.width, p.height, p.cells, k.options);
  EXPECT_EQ(w.outcome, k.outcome) << explain::outcome_name(w.outcome);
  EXPECT_EQ(w.steps.size(), k.steps);
  EXPECT_EQ(testing::check_walkthrough(p, w), "");
  std::string detail;
  if (w.outcome == Outcome::kNoSolution)
    detail = explain::conflict_text(w.conflict, p.width, p.cells);
  if (w.outcome == Outcome::kSeveralSolutions) detail = explain::cell_name(w.undetermined);
  EXPECT_EQ(detail, k.detail);
}

using explain::Tier;

ExplainOptions at_most(Tier tier) {
  ExplainOptions o;
  o.max_tier = tier;
  return o;
}

ExplainOptions steps(std::int64_t n) {
  ExplainOptions o;
  o.max_steps = n;
  return o;
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, Endings,
    ::testing::Values(
        Ending{"Solved", {"2.", ".."}, {}, Outcome::kSolved, 1, ""},
        Ending{"AlreadySolvedByTheMarks", {"*+", "+*"}, {}, Outcome::kSolved, 0, ""},
        // The limit is reached exactly as the board is finished.
        Ending{"SolvedAtTheStepLimit", {"2.", ".."}, steps(1), Outcome::kSolved, 1, ""},
        Ending{"StepLimit", {"...", ".3.", "..."}, steps(1), Outcome::kStepLimit, 1, ""},
        Ending{"StuckBelowPatterns",
               {"...", ".3.", "..."},
               at_most(Tier::kBasic),
               Outcome::kStuck,
               0,
               ""},
        Ending{"SeveralSolutions", {"..", ".."}, {}, Outcome::kSeveralSolutions, 0, "r1c1"},
        Ending{"NumberWithoutRoom",
               {"1#", "#."},
               {},
               Outcome::kNoSolution,
               0,
               "the 1 at r1c1 can no longer get enough lights"},
        Ending{"NumberOverfull",
               {"*1*"},
               {},
               Outcome::kNoSolution,
               0,
               "the 1 at r1c2 has too many lights"},
        Ending{"MarksSeeEachOther",
               {"*.*"},
               {},
               Outcome::kNoSolution,
               0,
               "the lights at r1c1 and r1c3 see each other"},
        // The marks leave r1c1 dark: its last source is marked too.
        Ending{"DarkMark", {"+#", "+#"}, {}, Outcome::kNoSolution, 0, "r1c1 can no longer be lit"},
        // Each corner can only light itself, and two lights overfill a 1.
        Ending{"CornersOverfill",
               {".1.", "1.1", ".1."},
               {},
               Outcome::kNoSolution,
               2,
               "r1c3 can no longer be lit"}));

TEST(Endings, NoCompletionInWords) {
  EXPECT_EQ(explain::conflict_text(explain::Conflict{}, 1, std::vector<CellCode>(9, WALL)),
            "the grid cannot be completed");
}

Position read_position(const std::string& path) {
  std::ifstream in(std::string(AKARI_SOURCE_DIR) + "/" + path);
  Position p;
  in >> p.width >> p.height;
  p.cells.assign(static_cast<std::size_t>((p.width + 2) * (p.height + 2)), WALL);
  for (std::int32_t r = 1; r <= p.height; ++r)
    for (std::int32_t c = 1; c <= p.width; ++c)
      in >> p.cells[static_cast<std::size_t>(r * p.stride() + c)];
  return p;
}

TEST(Nested, TrialsInsideTheAssumption) {
  const Position p = read_position("tests/explain/data/nested-10x10.txt");
  const Walkthrough w = explain::explain(p.width, p.height, p.cells);
  EXPECT_EQ(w.outcome, Outcome::kSolved);
  EXPECT_EQ(w.difficulty.tier, 4);
  EXPECT_EQ(testing::check_walkthrough(p, w), "");
  bool inner_trial = false;
  for (const explain::Step& s : w.steps)
    if (s.rule == Rule::kNestedTrial)
      for (const explain::Step& c : s.chain) inner_trial = inner_trial || c.rule == Rule::kTrial;
  EXPECT_TRUE(inner_trial);
}

TEST(Guess, TakesOverPastTheNestedBudget) {
  const Position p = read_position("tests/explain/data/nested-10x10.txt");
  ExplainOptions o;
  o.nested_budget = 0;
  const Walkthrough w = explain::explain(p.width, p.height, p.cells, o);
  EXPECT_EQ(w.outcome, Outcome::kSolved);
  EXPECT_EQ(w.difficulty.tier, 5);
  EXPECT_EQ(w.difficulty.steps_per_tier[3], 0);
  EXPECT_EQ(testing::check_walkthrough(p, w), "");
  // The same lights as the walkthrough that reasons all the way.
  EXPECT_EQ(testing::lights_of(p, w),
            testing::lights_of(p, explain::explain(p.width, p.height, p.cells)));
  for (const explain::Step& s : w.steps)
    if (s.rule == Rule::kGuess) {
      EXPECT_NE(explain::step_text(s, p.width, p.cells).find("(guess)"), std::string::npos);
    }
}

// No rule ever fires on an open board, so the nested scan's budget is spent
// on the trials themselves: on 48x48, 4,608 trials of 4,608 nested ones each
// once took 17 s.
TEST(Nested, TrialsSpendTheBudgetOnAnOpenBoard) {
  const Position p = Position::parse(std::vector<std::string>(48, std::string(48, '.')));
  const Walkthrough w = explain::explain(p.width, p.height, p.cells);
  EXPECT_EQ(w.outcome, Outcome::kSeveralSolutions);
  EXPECT_TRUE(w.steps.empty());
}

// What a walkthrough remembers of its trials only saves work: a hint on the
// position before each trial step, with the earlier steps' cells as marks,
// is that step. (A nested trial's budget is spent differently from a fresh
// start, so nested steps are left out.) The puzzle from akari-generate
// --size 10x10 --seed 16 --level search once showed a trial skipped on the
// walkthrough for a change along a segment that its record missed. On the
// corridors (tools/gen_shapes.py corridors --width 24 --seed 7) nearly every
// step reaches the records of the trials before it, which are taken up where
// they ended.
TEST(Path, DoesNotDependOnWhatTheWalkthroughRemembers) {
  for (const char* path :
       {"tests/check/data/janko-306-17x17.txt", "tests/explain/data/nested-10x10.txt",
        "tests/explain/data/search-10x10-seed16.txt", "tests/explain/data/corridors-24x24.txt"}) {
    SCOPED_TRACE(path);
    const Position p = read_position(path);
    const Walkthrough w = explain::explain(p.width, p.height, p.cells);
    Position position = p;
    int trials = 0;
    for (const explain::Step& s : w.steps) {
      if (s.tier == Tier::kTrial) {
        ++trials;
        const Walkthrough hint = first_step(position);
        ASSERT_EQ(hint.steps.size(), 1u);
        EXPECT_EQ(explain::step_text(hint.steps[0], p.width, p.cells),
                  explain::step_text(s, p.width, p.cells));
      }
      for (const explain::Settled& c : s.cells)
        position.cells[static_cast<std::size_t>(p.at(c.cell))] = c.light ? LIGHT : NO_LIGHT;
    }
    EXPECT_GT(trials, 3);
  }
}

// The published puzzles the check tests use: solved, with their lights.
TEST(Published, LightsMatchThePublishedSolution) {
  for (const char* name : {"janko-001-10x10", "janko-306-17x17"}) {
    SCOPED_TRACE(name);
    const Position p = read_position(std::string("tests/check/data/") + name + ".txt");
    const Walkthrough w = explain::explain(p.width, p.height, p.cells);
    EXPECT_EQ(w.outcome, Outcome::kSolved);
    EXPECT_EQ(testing::check_walkthrough(p, w), "");
    std::vector<std::string> lights;
    for (const explain::Step& s : w.steps)
      for (const explain::Settled& c : s.cells)
        if (c.light)
          lights.push_back(std::to_string(c.cell.row) + "," + std::to_string(c.cell.column));
    std::ifstream in(std::string(AKARI_SOURCE_DIR) + "/tests/check/data/" + name + ".bulbs");
    std::vector<std::string> published;
    for (std::string word; in >> word;) published.push_back(word);
    std::sort(lights.begin(), lights.end());
    std::sort(published.begin(), published.end());
    EXPECT_EQ(lights, published);
  }
}

}  // namespace
}  // namespace akari
