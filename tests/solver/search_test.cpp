// One table of search cases for both searches: the engine's and the plain
// one. Cases whose board holds LIGHT, LIT or NO_LIGHT cells the way a puzzle
// file may give them are the plain search's alone (the program hands such
// boards to it); the engine reads those codes as the deduction rules leave
// them, and has cases of that reading of its own.
#include "solver/plain/search.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "solver/search.h"
#include "support/grid.h"

namespace akari {
namespace {

using testing::Grid;

constexpr CellCode kUntouched = -1;

enum class Reading { kBoth, kPlainOnly, kEngineOnly };

struct SearchCase {
  const char* name;
  std::int32_t width, height;
  std::vector<CellCode> board;
  Outcome expected;
  std::vector<CellCode> solution;  // the puzzle cells of the result, when found
  Reading reading = Reading::kBoth;
};

using Search = Outcome (*)(Grid& input, CellCode* result);

Outcome engine_search(Grid& input, CellCode* result) {
  return search_solution(input.board(), result);
}

Outcome plain_search(Grid& input, CellCode* result) {
  return plain_search_solution(input.width, input.height, input.stride, input.data(), result,
                               input.byte_size());
}

struct Param {
  SearchCase k;
  const char* search_name;
  Search search;
};

// Test names carry the case name; this keeps the raw bytes out of them.
void PrintTo(const Param& p, std::ostream* os) { *os << p.search_name << "/" << p.k.name; }

class SearchSolution : public ::testing::TestWithParam<Param> {};

TEST_P(SearchSolution, FindsTheFirstSolutionInSearchOrder) {
  const SearchCase& k = GetParam().k;
  Grid input(k.width, k.height, k.board);
  const std::vector<CellCode> given = input.cells;
  std::vector<CellCode> result(input.cells.size(), kUntouched);

  EXPECT_EQ(GetParam().search(input, result.data()), k.expected);

  EXPECT_EQ(input.cells, given) << "the board given to the search changed";
  if (k.expected == Outcome::kSolved) {
    // The whole array is copied, frame included.
    EXPECT_EQ(result, Grid(k.width, k.height, k.solution).cells);
  } else {
    EXPECT_EQ(result, std::vector<CellCode>(input.cells.size(), kUntouched));
  }
}

using enum Outcome;

const SearchCase kCases[] = {
    {"OnlyWallsAndClue0", 2, 2, {5, 0, 0, 5}, kSolved, {5, 0, 0, 5}},
    {"Clue1WithNoRoom", 1, 1, {1}, kNoSolution, {}},
    {"SingleCell", 1, 1, {9}, kSolved, {6}},
    {"Row", 3, 1, {9, 9, 9}, kSolved, {6, 7, 7}},
    {"Square", 2, 2, {9, 9, 9, 9}, kSolved, {6, 7, 7, 6}},
    {"Clue0InTheMiddle", 3, 3, {9, 9, 9, 9, 0, 9, 9, 9, 9}, kSolved, {6, 7, 7, 7, 0, 7, 7, 7, 6}},
    {"Clue4InTheMiddle", 3, 3, {9, 9, 9, 9, 4, 9, 9, 9, 9}, kSolved, {7, 6, 7, 6, 4, 6, 7, 6, 7}},
    // The light on (1, 2) fails; no light there wins.
    {"LightBranchFails", 3, 1, {0, 9, 9}, kSolved, {0, 7, 6}},
    {"Clue1InTheMiddleHasNoSolution", 3, 3, {9, 9, 9, 9, 1, 9, 9, 9, 9}, kNoSolution, {}},
    {"LightsSeeEachOther", 3, 1, {6, 7, 6}, kNoSolution, {}},
    {"ClueOutOfReach", 2, 1, {2, 9}, kNoSolution, {}},
    // The check comes first: a finished board with a broken wall fails.
    {"FinishedButOverLit", 3, 1, {6, 0, 7}, kNoSolution, {}},
    // The first unlit cell is NO_LIGHT; the branch is on the UNDECIDED one.
    {"BranchesPastANoLightCell", 3, 1, {8, 9, 9}, kSolved, {7, 6, 7}},
    // A board as the rules leave it: lights with their rays lit.
    {"RulesLeftLightsAndLitRays",
     4,
     3,
     {6, 7, 7, 7, 7, 5, 9, 9, 7, 9, 9, 0},
     kSolved,
     {6, 7, 7, 7, 7, 5, 6, 7, 7, 6, 7, 0}},
    {"OneLitFromAbove", 3, 3, {9, 9, 9, 1, 5, 9, 9, 9, 9}, kSolved, {6, 7, 7, 1, 5, 6, 7, 6, 7}},
    // The puzzle file's own reading: a given LIGHT lights nothing beyond
    // itself, a given LIT cell needs no light.
    {"AlreadySolved", 3, 1, {6, 1, 7}, kSolved, {6, 1, 7}, Reading::kPlainOnly},
    {"GivenLightWithUnlitCells", 3, 1, {6, 8, 8}, kNoSolution, {}, Reading::kPlainOnly},
    {"LitCellIsTakenAsLit", 1, 1, {7}, kSolved, {7}, Reading::kPlainOnly},
    // The engine's reading of the same codes: LIT is no light, and must be
    // lit like every open cell.
    {"EngineLitCellMustBeLit", 1, 1, {7}, kNoSolution, {}, Reading::kEngineOnly},
    {"EngineGivenLightLightsItsRuns", 3, 1, {6, 8, 8}, kSolved, {6, 7, 7}, Reading::kEngineOnly},
};

std::vector<Param> params(const char* name, Search search, Reading excluded) {
  std::vector<Param> out;
  for (const SearchCase& k : kCases)
    if (k.reading != excluded) out.push_back({k, name, search});
  return out;
}

std::string param_name(const ::testing::TestParamInfo<Param>& info) { return info.param.k.name; }

INSTANTIATE_TEST_SUITE_P(Engine, SearchSolution,
                         ::testing::ValuesIn(params("engine", engine_search, Reading::kPlainOnly)),
                         param_name);
INSTANTIATE_TEST_SUITE_P(Plain, SearchSolution,
                         ::testing::ValuesIn(params("plain", plain_search, Reading::kEngineOnly)),
                         param_name);

}  // namespace
}  // namespace akari
