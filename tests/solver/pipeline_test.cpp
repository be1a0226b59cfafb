// Cross-check against a brute-force solver that knows nothing of the rules,
// the lookahead or the contradiction check: on random small boards the
// deduction stage followed by the search must give exactly the solution that
// has a light at the first cell, in row-major order, where solutions differ.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <vector>

#include "solver/search.h"
#include "solver/trial_sweep.h"
#include "support/grid.h"

namespace akari {
namespace {

using testing::Grid;

// Depth-first over the open cells in row-major order, a light before none,
// so the first complete placement found is the wanted one.
struct BruteForce {
  const Grid& grid;
  std::vector<std::int32_t> open;  // indices of the open cells, row-major
  std::vector<bool> light;

  explicit BruteForce(const Grid& g) : grid(g), light(g.cells.size(), false) {
    for (std::int32_t r = 1; r <= g.height; ++r)
      for (std::int32_t c = 1; c <= g.width; ++c)
        if (g.cells[g.at(r, c)] >= LIGHT) open.push_back(g.at(r, c));
  }

  bool is_wall(std::int32_t i) const { return grid.cells[i] <= WALL; }

  // Whether a light stands on the cells from `i` (exclusive) outward.
  bool light_along(std::int32_t i, std::int32_t step) const {
    for (std::int32_t j = i + step; !is_wall(j); j += step)
      if (light[j]) return true;
    return false;
  }

  // Whether the numbered wall at `w` can still get its number, when the open
  // cells with an index up to `decided` have been decided.
  bool clue_possible(std::int32_t w, std::int32_t decided) const {
    std::int32_t lights = 0, open_left = 0;
    for (std::int32_t n : {w - grid.stride, w + 1, w + grid.stride, w - 1}) {
      if (is_wall(n)) continue;
      if (light[n]) ++lights;
      else if (n > decided) ++open_left;
    }
    return lights <= grid.cells[w] && lights + open_left >= grid.cells[w];
  }

  bool clues_around_possible(std::int32_t i) const {
    for (std::int32_t n : {i - grid.stride, i + 1, i + grid.stride, i - 1})
      if (grid.cells[n] <= CLUE_4 && !clue_possible(n, i)) return false;
    return true;
  }

  // Every open cell lit and every numbered wall met; walls with no open
  // neighbour are judged only here.
  bool is_solution() const {
    for (std::int32_t i : open)
      if (!light[i] && !light_along(i, -grid.stride) && !light_along(i, 1) &&
          !light_along(i, grid.stride) && !light_along(i, -1))
        return false;
    const auto last = static_cast<std::int32_t>(grid.cells.size());
    for (std::int32_t i = 0; i < last; ++i)
      if (grid.cells[i] <= CLUE_4 && !clue_possible(i, last)) return false;
    return true;
  }

  bool solve(std::size_t k = 0) {
    if (k == open.size()) return is_solution();
    const std::int32_t i = open[k];
    // Lights are placed in row-major order, so only those above and to the
    // left can already be seen.
    if (!light_along(i, -grid.stride) && !light_along(i, -1)) {
      light[i] = true;
      if (clues_around_possible(i) && solve(k + 1)) return true;
      light[i] = false;
    }
    return clues_around_possible(i) && solve(k + 1);
  }
};

Grid random_board(std::mt19937& rng) {
  const auto w = static_cast<std::int32_t>(1 + rng() % 5);
  const auto h = static_cast<std::int32_t>(1 + rng() % 5);
  std::vector<CellCode> cells;
  for (std::int32_t i = 0; i < w * h; ++i) {
    const auto roll = rng() % 20;
    if (roll < 13) cells.push_back(UNDECIDED);
    else if (roll < 16) cells.push_back(WALL);
    else cells.push_back(static_cast<CellCode>(rng() % 5));
  }
  return Grid(w, h, cells);
}

std::vector<CellCode> expected_result(const Grid& puzzle, const BruteForce& brute) {
  Grid out = puzzle;
  for (std::int32_t i : brute.open) out.cells[i] = brute.light[i] ? LIGHT : LIT;
  return out.cells;
}

// Runs the search on `board` (changed by nothing) and returns its result.
std::int32_t search(Grid& board, std::vector<CellCode>& result) {
  result.assign(board.cells.size(), -1);
  return search_solution(board.width, board.height, board.stride, board.data(),
                         result.data(), board.byte_size());
}

TEST(AgainstBruteForce, DeductionAndSearchFindTheFirstSolution) {
  std::mt19937 rng(20240611);
  int solvable = 0, searched = 0;
  const int boards = 4000;
  for (int n = 0; n < boards; ++n) {
    const Grid puzzle = random_board(rng);
    BruteForce brute(puzzle);
    const bool has_solution = brute.solve();
    solvable += has_solution ? 1 : 0;

    // The search alone, straight on the puzzle.
    Grid board = puzzle;
    std::vector<CellCode> result;
    ASSERT_EQ(search(board, result), has_solution ? 1 : 0) << "board " << n;
    if (has_solution) {
      ASSERT_EQ(result, expected_result(puzzle, brute)) << "board " << n;
    }

    // The program's order: trial sweeps while they change the board, then
    // the search. Each changing sweep decides an UNDECIDED cell for good.
    int sweeps = 0;
    while (trial_sweep(board.width, board.height, board.stride, board.data(),
                       board.byte_size()) == 1)
      ASSERT_LE(++sweeps, puzzle.width * puzzle.height) << "board " << n;
    bool undecided_left = false;
    for (CellCode code : board.puzzle()) undecided_left |= code == UNDECIDED;
    searched += has_solution && undecided_left ? 1 : 0;

    ASSERT_EQ(search(board, result), has_solution ? 1 : 0) << "board " << n;
    if (has_solution) {
      ASSERT_EQ(result, expected_result(puzzle, brute)) << "board " << n;
    }
  }
  // The mix of boards must keep the check honest: many solvable, and many
  // of those left to the search by the deduction stage.
  EXPECT_GT(solvable, boards / 4);
  EXPECT_GT(searched, boards / 8);
  std::printf("%d of %d boards solvable, %d of them still searched\n", solvable,
              boards, searched);
}

}  // namespace
}  // namespace akari
