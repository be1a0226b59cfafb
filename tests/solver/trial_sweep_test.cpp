#include "solver/plain/trial_sweep.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "support/grid.h"

namespace akari {
namespace {

using testing::Grid;

struct Call {
  std::int32_t result;
  std::vector<CellCode> after;
};

struct TrialCase {
  const char* name;
  std::int32_t width, height;
  std::vector<CellCode> before;
  std::vector<Call> calls;  // the driver's repetition, up to the call that returns 0
};

// Test names carry the case name; this keeps the raw bytes out of them.
void PrintTo(const TrialCase& k, std::ostream* os) { *os << k.name; }

class TrialSweep : public ::testing::TestWithParam<TrialCase> {};

TEST_P(TrialSweep, SettlesCallByCall) {
  const TrialCase& k = GetParam();
  Grid g(k.width, k.height, k.before);
  for (std::size_t i = 0; i < k.calls.size(); ++i) {
    EXPECT_EQ(trial_sweep(g.width, g.height, g.stride, g.data(), g.byte_size()), k.calls[i].result)
        << "call " << i;
    EXPECT_EQ(g.puzzle(), k.calls[i].after) << "call " << i;
  }
  EXPECT_TRUE(g.frame_intact());
}

INSTANTIATE_TEST_SUITE_P(
    Boards, TrialSweep,
    ::testing::Values(
        TrialCase{"NothingUndecided", 3, 1, {6, 7, 0}, {{0, {6, 7, 0}}}},
        // The top cell sees no other UNDECIDED cell and gets its light with no
        // lookahead; the CLUE_1 then has its light and darkens the bottom.
        TrialCase{"ColumnAroundAClue1", 1, 3, {9, 1, 9}, {{1, {6, 1, 8}}, {0, {6, 1, 8}}}},
        // A light on (1, 1) would stand beside the CLUE_0: it becomes NO_LIGHT,
        // and the cells after it see that at once.
        TrialCase{
            "LightHypothesisFails", 2, 2, {9, 0, 9, 9}, {{1, {7, 0, 6, 7}}, {0, {7, 0, 6, 7}}}},
        // NO_LIGHT on (1, 1) forces lights on both neighbours of the CLUE_0.
        TrialCase{
            "NoLightHypothesisFails", 2, 2, {9, 9, 9, 0}, {{1, {6, 7, 7, 0}}, {0, {6, 7, 7, 0}}}},
        // NO_LIGHT on (1, 1) breaks the board only in the third rule sweep:
        // the CLUE_0 darkens (2, 1), and only then does (1, 1) have a single
        // source, whose light leaves (2, 1) unlit for good.
        TrialCase{
            "HypothesisPropagatedToTheEnd", 2, 3, {9, 9, 9, 9, 0, 9}, {{1, {6, 7, 7, 6, 0, 7}}}},
        // The only change of the call is a lookahead's NO_LIGHT on (3, 1),
        // beside the CLUE_0 that is visited after it.
        TrialCase{"LookaheadNoLightIsAChange", 2, 3, {9, 9, 9, 5, 9, 0}, {{1, {9, 9, 9, 5, 8, 0}}}},
        // Both hypotheses hold up; the lookaheads leave the row alone.
        TrialCase{"NeitherHypothesisFails", 3, 1, {9, 9, 9}, {{0, {9, 9, 9}}}},
        // The one UNDECIDED cell a NO_LIGHT cell sees gets the light, past a
        // LIGHT and a LIT cell; a NO_LIGHT cell that sees none stays.
        TrialCase{"NoLightWithOneSource", 4, 1, {8, 6, 7, 9}, {{1, {8, 6, 7, 6}}}},
        TrialCase{"NoLightWithNoSource", 2, 1, {8, 5}, {{0, {8, 5}}}},
        // The CLUE_0 already has a light, so every hypothesis contradicts and
        // each lookahead darkens its cell, until (2, 5) sees no other
        // UNDECIDED cell and is lit outright.
        TrialCase{"BrokenBoardDarkensEachCell",
                  5,
                  2,
                  {6, 0, 5, 9, 9, 5, 5, 5, 9, 9},
                  {{1, {6, 0, 5, 8, 7, 5, 5, 5, 7, 6}}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace akari
