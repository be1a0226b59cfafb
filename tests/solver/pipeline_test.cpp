// Cross-check against the brute-force solver of tests/support, which knows
// nothing of the rules, the lookahead or the contradiction check: on random
// small boards the search, and solve (the lookahead, within its budget,
// followed by the search), must give exactly the solution that has a light
// at the first cell, in row-major order, where solutions differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "solver/deduce.h"
#include "solver/engine.h"
#include "solver/search.h"
#include "solver/solve.h"
#include "support/grid.h"
#include "support/solution_check.h"

namespace akari {
namespace {

using testing::Grid;

Grid random_board(std::mt19937& rng) {
  const auto w = static_cast<std::int32_t>(1 + rng() % 5);
  const auto h = static_cast<std::int32_t>(1 + rng() % 5);
  std::vector<CellCode> cells;
  for (std::int32_t i = 0; i < w * h; ++i) {
    const auto roll = rng() % 20;
    if (roll < 13)
      cells.push_back(UNDECIDED);
    else if (roll < 16)
      cells.push_back(WALL);
    else
      cells.push_back(static_cast<CellCode>(rng() % 5));
  }
  return Grid(w, h, cells);
}

std::vector<CellCode> expected_result(const Grid& puzzle, const std::vector<bool>& lights) {
  Grid out = puzzle;
  for (std::size_t i = 0; i < out.cells.size(); ++i)
    if (out.cells[i] >= LIGHT) out.cells[i] = lights[i] ? LIGHT : LIT;
  return out.cells;
}

constexpr CellCode kUntouched = -1;

TEST(AgainstBruteForce, DeductionAndSearchFindTheFirstSolution) {
  std::mt19937 rng(20240611);
  int solvable = 0, searched = 0;
  const int boards = 4000;
  for (int n = 0; n < boards; ++n) {
    const Grid puzzle = random_board(rng);
    std::vector<bool> lights;
    const int first =
        testing::first_solution(puzzle.width, puzzle.height, puzzle.cells.data(), lights, 1L << 40);
    ASSERT_GE(first, 0);
    const bool has_solution = first == 1;
    solvable += has_solution ? 1 : 0;

    const Outcome expected = has_solution ? Outcome::kSolved : Outcome::kNoSolution;
    const std::vector<CellCode> untouched(puzzle.cells.size(), kUntouched);

    // The search alone, straight on the puzzle.
    Grid board = puzzle;
    std::vector<CellCode> result = untouched;
    ASSERT_EQ(search_solution(board.board(), result.data()), expected) << "board " << n;
    ASSERT_EQ(result, has_solution ? expected_result(puzzle, lights) : untouched) << "board " << n;

    // The program's way: the lookahead, then the search.
    result = untouched;
    Board given = board.board();
    ASSERT_EQ(solve(given, result.data()), expected) << "board " << n;
    ASSERT_EQ(result, has_solution ? expected_result(puzzle, lights) : untouched) << "board " << n;
    Grid closure = puzzle;
    Board settled = closure.board();
    deduce(settled, false);
    bool undecided_left = false;
    for (CellCode code : closure.puzzle()) undecided_left |= code == UNDECIDED;
    searched += has_solution && undecided_left ? 1 : 0;
  }
  // The mix of boards must keep the check honest: many solvable, and many
  // of those left to the search by the full lookahead.
  EXPECT_GT(solvable, boards / 4);
  EXPECT_GT(searched, boards / 8);
  std::printf("%d of %d boards solvable, %d of them still searched\n", solvable, boards, searched);
}

// Pillars on a lattice (every second or third row and column) or corridors
// (every third row a wall row with one gap), numbered from a planted
// placement of lights as a setter would: open cells in random order, a light
// on each one still dark, then nine walls in ten numbered by the lights
// beside them. Every board is solvable, and has long runs across short ones,
// where the search meets one conflict after another and goes back a level at
// a time, asserting what it learns below the levels that stay (some
// thousand times over these boards).
Grid shaped_board(std::mt19937& rng) {
  const auto w = static_cast<std::int32_t>(6 + rng() % 8);
  const auto h = static_cast<std::int32_t>(6 + rng() % 8);
  const auto shape = rng() % 3;
  const auto gap = static_cast<std::int32_t>(rng() % static_cast<unsigned>(w));
  Grid g(w, h, std::vector<CellCode>(static_cast<std::size_t>(w * h), UNDECIDED));
  for (std::int32_t r = 1; r <= h; ++r)
    for (std::int32_t c = 1; c <= w; ++c) {
      const std::int32_t every = shape == 0 ? 2 : 3;
      const bool wall = shape == 2 ? r % 3 == 0 && c != gap + 1 : r % every == 0 && c % every == 0;
      if (wall) g.cells[g.at(r, c)] = WALL;
    }
  std::vector<std::int32_t> open;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(g.cells.size()); ++i)
    if (g.cells[i] == UNDECIDED) open.push_back(i);
  std::shuffle(open.begin(), open.end(), rng);
  for (const std::int32_t i : open)
    if (g.cells[i] == UNDECIDED) place_light(g.stride, g.data(), i);
  for (std::int32_t r = 1; r <= h; ++r)
    for (std::int32_t c = 1; c <= w; ++c) {
      const std::int32_t i = g.at(r, c);
      if (g.cells[i] != WALL || rng() % 10 == 0) continue;
      CellCode lights = 0;
      for (const std::int32_t n : {i - g.stride, i + 1, i + g.stride, i - 1})
        lights += g.cells[n] == LIGHT ? 1 : 0;
      g.cells[i] = lights;
    }
  for (CellCode& code : g.cells)
    if (code >= LIGHT) code = UNDECIDED;
  return g;
}

TEST(AgainstBruteForce, SearchFromTheBoardAsGivenOnLatticesAndCorridors) {
  std::mt19937 rng(5150);
  std::int64_t conflicts = 0;
  int checked = 0;
  for (int n = 0; n < 1500; ++n) {
    const Grid puzzle = shaped_board(rng);
    std::vector<bool> lights;
    const int first =
        testing::first_solution(puzzle.width, puzzle.height, puzzle.cells.data(), lights, 1L << 24);
    if (first < 0) continue;  // too much work for the brute force
    ASSERT_EQ(first, 1) << "board " << n << ": a planted board has a solution";
    ++checked;
    const std::vector<CellCode> expected = expected_result(puzzle, lights);

    // The search alone, straight on the puzzle: on a large board of this
    // kind the program's lookahead settles little before its budget is spent.
    std::vector<CellCode> result(puzzle.cells.size(), kUntouched);
    Engine engine;
    ASSERT_TRUE(engine.load(puzzle.width, puzzle.height, puzzle.stride, puzzle.cells.data()));
    ASSERT_EQ(engine.solve(), Outcome::kSolved) << "board " << n;
    engine.write_solution(result.data());
    ASSERT_EQ(result, expected) << "board " << n;
    conflicts += engine.counts().conflicts;

    // The program's way.
    Grid board = puzzle;
    Board given = board.board();
    result.assign(puzzle.cells.size(), kUntouched);
    ASSERT_EQ(solve(given, result.data()), Outcome::kSolved) << "board " << n;
    ASSERT_EQ(result, expected) << "board " << n;
  }
  EXPECT_GT(checked, 1400);
  EXPECT_GT(conflicts, 5000) << "the boards must keep the search busy";
  std::printf("%d boards checked, %lld conflicts\n", checked, static_cast<long long>(conflicts));
}

// A board that gives LIGHT, LIT or NO_LIGHT cells of its own is read the
// plain way (a given LIGHT lights nothing beyond itself, a given LIT cell
// needs no light), where the engine would answer otherwise.
TEST(Solve, BoardsWithSolvingCodesAreReadThePlainWay) {
  struct Case {
    std::int32_t width, height;
    std::vector<CellCode> board;
    Outcome expected;
    std::vector<CellCode> solution;
  };
  const Case cases[] = {
      {3, 1, {6, 1, 7}, Outcome::kSolved, {6, 1, 7}},
      {1, 1, {7}, Outcome::kSolved, {7}},
      {3, 1, {6, 8, 8}, Outcome::kNoSolution, {}},
  };
  for (const Case& k : cases) {
    Grid grid(k.width, k.height, k.board);
    Board board = grid.board();
    std::vector<CellCode> result(grid.cells.size(), kUntouched);
    EXPECT_EQ(solve(board, result.data()), k.expected);
    if (k.expected == Outcome::kSolved) {
      EXPECT_EQ(result, Grid(k.width, k.height, k.solution).cells);
    }
  }
}

}  // namespace
}  // namespace akari
