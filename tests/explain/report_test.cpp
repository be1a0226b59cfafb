// The walkthrough as the tools print it: step lines, the ending, and the
// JSON members, on boards small enough to read the whole answer.
#include "explain/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "akari/explain.h"
#include "explain/explain.h"
#include "model.h"

namespace akari {
namespace {

using testing::Position;

struct Printed {
  const char* name;
  std::vector<std::string> grid;
  const char* text;  // walkthrough_text
  const char* json;  // steps_json, ending_json and difficulty_json, a line each
  const char* difficulty;
};

void PrintTo(const Printed& k, std::ostream* os) { *os << k.name; }

class Report : public ::testing::TestWithParam<Printed> {};

TEST_P(Report, TextAndJson) {
  const Printed& k = GetParam();
  const Position p = Position::parse(k.grid);
  const explain::Walkthrough w = explain::explain(p.width, p.height, p.cells);
  EXPECT_EQ(explain::walkthrough_text(w, p.width, p.cells), k.text);
  EXPECT_EQ(explain::steps_json(w) + "\n" + explain::ending_json(w) + "\n" +
                explain::difficulty_json(w.difficulty) + "\n",
            k.json);
  EXPECT_EQ(explain::difficulty_text(w.difficulty), k.difficulty);
}

INSTANTIATE_TEST_SUITE_P(
    Walkthroughs, Report,
    ::testing::Values(
        Printed{"Solved",
                {"...", ".4.", "..."},
                "1. r1c2 light, r2c1 light, r2c3 light, r3c2 light: the 4 at r2c2 has exactly "
                "four free neighbours left (number-needs-all)\n"
                "End: solved\n",
                "[{\"rule\":\"number-needs-all\",\"tier\":1,\"cells\":[[1,2,\"light\"],[2,1,"
                "\"light\"],[2,3,\"light\"],[3,2,\"light\"]],\"because\":[[2,2]]}]\n"
                "{\"outcome\":\"solved\",\"cells\":[]}\n"
                "{\"tier\":1,\"steps_per_tier\":[1,0,0,0,0]}\n",
                "basic (1 step: 1 basic)"},
        Printed{"SeveralSolutions",
                {"..", "##"},
                "End: several solutions: reasoning stops, as r1c1 has a light in one solution "
                "and none in another\n",
                "[]\n{\"outcome\":\"several-solutions\",\"cells\":[[1,1]]}\n"
                "{\"tier\":0,\"steps_per_tier\":[0,0,0,0,0]}\n",
                "none (no steps)"},
        Printed{"NoSolution",
                {"1#", "#."},
                "End: no solution: the 1 at r1c1 can no longer get enough lights\n",
                "[]\n{\"outcome\":\"no-solution\",\"fault\":\"number-starved\",\"cells\":[[1,1]]}\n"
                "{\"tier\":0,\"steps_per_tier\":[0,0,0,0,0]}\n",
                "none (no steps)"}));

TEST(Report, StepLinesAreNumberedFromOne) {
  const Position p = Position::parse({"2.#", "..#", "###"});
  const explain::Walkthrough w = explain::explain(p.width, p.height, p.cells);
  ASSERT_FALSE(w.steps.empty());
  EXPECT_EQ(explain::step_line(12, w.steps[0], p.width, p.cells),
            "12. " + explain::step_text(w.steps[0], p.width, p.cells) + "\n");
  EXPECT_EQ(explain::difficulty_text({3, {9, 2, 1, 0, 0}}),
            "trial (12 steps: 9 basic, 2 pattern, 1 trial)");
}

// The library's entry point tells what akari-check --steps prints.
TEST(Report, PublicEntryPoint) {
  Puzzle puzzle{3, 3, {9, 9, 9, 9, 4, 9, 9, 9, 9}, {}};
  puzzle.marks.assign(9, Mark::kNone);
  puzzle.marks[0] = Mark::kLight;  // ignored
  Explanation e;
  ASSERT_TRUE(explain_puzzle(puzzle, e));
  ASSERT_EQ(e.steps.size(), 1u);
  EXPECT_EQ(e.steps[0].rule, "number-needs-all");
  EXPECT_EQ(e.steps[0].tier, akari::Tier::kBasic);
  EXPECT_EQ(e.steps[0].lights.size(), 4u);
  EXPECT_TRUE(e.steps[0].none.empty());
  ASSERT_EQ(e.steps[0].because.size(), 1u);
  EXPECT_EQ(e.steps[0].because[0].row, 2);
  EXPECT_EQ(e.steps[0].because[0].column, 2);
  EXPECT_EQ(e.steps[0].text,
            "r1c2 light, r2c1 light, r2c3 light, r3c2 light: the 4 at r2c2 has exactly four free "
            "neighbours left (number-needs-all)");
  EXPECT_EQ(e.outcome, "solved");
  EXPECT_EQ(e.end, "solved");
  EXPECT_EQ(e.tier, 1);
  EXPECT_EQ(e.steps_per_tier, (std::array<std::int64_t, 5>{1, 0, 0, 0, 0}));

  const Puzzle several{2, 1, {9, 9}, {}};
  ASSERT_TRUE(explain_puzzle(several, e));
  EXPECT_TRUE(e.steps.empty());
  EXPECT_EQ(e.outcome, "several-solutions");
}

}  // namespace
}  // namespace akari
