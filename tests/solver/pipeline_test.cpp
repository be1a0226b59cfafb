// Cross-check against the brute-force solver of tests/support, which knows
// nothing of the rules, the lookahead or the contradiction check: on random small boards the
// deduction stage followed by the search must give exactly the solution that
// has a light at the first cell, in row-major order, where solutions differ.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "solver/deduce.h"
#include "solver/search.h"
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

// Runs the search on `board` (changed by nothing) and returns its result.
std::int32_t search(Grid& board, std::vector<CellCode>& result) {
  result.assign(board.cells.size(), -1);
  return search_solution(board.width, board.height, board.stride, board.data(), result.data(),
                         board.byte_size());
}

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

    // The search alone, straight on the puzzle.
    Grid board = puzzle;
    std::vector<CellCode> result;
    ASSERT_EQ(search(board, result), has_solution ? 1 : 0) << "board " << n;
    if (has_solution) {
      ASSERT_EQ(result, expected_result(puzzle, lights)) << "board " << n;
    }

    // The program's order: the deduction stage, then the search.
    deduce(board.width, board.height, board.stride, board.data(), board.byte_size(), false);
    bool undecided_left = false;
    for (CellCode code : board.puzzle()) undecided_left |= code == UNDECIDED;
    searched += has_solution && undecided_left ? 1 : 0;

    ASSERT_EQ(search(board, result), has_solution ? 1 : 0) << "board " << n;
    if (has_solution) {
      ASSERT_EQ(result, expected_result(puzzle, lights)) << "board " << n;
    }
  }
  // The mix of boards must keep the check honest: many solvable, and many
  // of those left to the search by the deduction stage.
  EXPECT_GT(solvable, boards / 4);
  EXPECT_GT(searched, boards / 8);
  std::printf("%d of %d boards solvable, %d of them still searched\n", solvable, boards, searched);
}

}  // namespace
}  // namespace akari
