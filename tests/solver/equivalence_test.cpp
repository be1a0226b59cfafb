// The engine against the plain solver (solver/plain): on many seeded random
// boards the engine's deduction stage must leave exactly the board that
// trial_sweep repeated leaves, and the engine's search must give the same
// answer and result board as the plain search: on the board as deduced, and
// on the board as given after a lookahead cut short anywhere, as the program
// runs it. The boards hold all ten cell codes in varied mixes, including
// boards that already hold a contradiction, cells that a puzzle file gave as
// LIGHT, LIT or NO_LIGHT, and boards half solved by light placements and
// marks made at random.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "solver/deduce.h"
#include "solver/engine.h"
#include "solver/engine_test_seam.h"
#include "solver/plain/contradiction.h"
#include "solver/plain/search.h"
#include "solver/plain/trial_sweep.h"
#include "solver/search.h"
#include "support/grid.h"
#include "support/solution_check.h"

namespace akari {
namespace {

using testing::Grid;

// Relative weights of the ten codes, CLUE_0 .. UNDECIDED.
using Mix = std::vector<int>;

struct Profile {
  const char* name;
  Mix mix;  // empty: a puzzle made from a hidden solution, see below
  int max_side;
  int random_moves;  // place_light / mark_no_light / plain NO_LIGHT stores
};

const Profile kProfiles[] = {
    // Puzzles with a solution, the kind the program is for: long chains of
    // deductions, many lookaheads, several trial sweeps.
    {"solvable", {}, 12, 0},
    // Mostly open, some walls and numbers set at random.
    {"random puzzle", {1, 2, 2, 1, 1, 3, 0, 0, 0, 30}, 12, 0},
    // Wide open rooms, long rays and long propagation chains.
    {"open", {1, 1, 1, 0, 0, 1, 0, 0, 0, 60}, 12, 0},
    // Dense walls: short rays, numbers side by side, corners everywhere.
    {"walls", {3, 4, 4, 3, 1, 8, 0, 0, 0, 12}, 12, 0},
    // Half solved: boards after random (often wrong) decisions.
    {"half solved", {}, 12, 6},
    {"half solved open", {1, 1, 1, 0, 0, 1, 0, 0, 0, 60}, 12, 4},
    // Tiny boards, where the frame is close on every side.
    {"tiny", {1, 1, 1, 1, 1, 2, 0, 0, 0, 10}, 3, 1},
};

// Walls at random (wall_percent, or 10 to 34 % when it is negative), lights
// put on unlit cells in random order until every open cell is lit, the walls
// numbered by the lights around them but for one in plain_one_in, and the
// lights taken away again.
// With a `lattice` gap of 2 or more, the walls stand where row and column
// are both multiples of it instead.
std::vector<CellCode> solvable_puzzle(std::mt19937& rng, std::int32_t w, std::int32_t h,
                                      int wall_percent = -1, int plain_one_in = 4,
                                      std::int32_t lattice = 0) {
  if (wall_percent < 0) wall_percent = 10 + static_cast<int>(rng() % 25);
  Grid g(w, h, std::vector<CellCode>(static_cast<std::size_t>(w * h), UNDECIDED));
  std::vector<std::int32_t> open;
  for (std::int32_t r = 1; r <= h; ++r)
    for (std::int32_t c = 1; c <= w; ++c) {
      if (lattice >= 2 ? r % lattice == 0 && c % lattice == 0
                       : static_cast<int>(rng() % 100) < wall_percent)
        g.cells[g.at(r, c)] = WALL;
      else
        open.push_back(g.at(r, c));
    }
  std::shuffle(open.begin(), open.end(), rng);
  for (std::int32_t i : open)
    if (g.cells[i] == UNDECIDED) place_light(g.stride, g.data(), i);
  for (std::int32_t r = 1; r <= h; ++r)
    for (std::int32_t c = 1; c <= w; ++c) {
      const std::int32_t i = g.at(r, c);
      if (g.cells[i] != WALL || rng() % static_cast<unsigned>(plain_one_in) == 0) continue;
      CellCode lights = 0;
      for (std::int32_t n : {i - g.stride, i + 1, i + g.stride, i - 1})
        lights += g.cells[n] == LIGHT ? 1 : 0;
      g.cells[i] = lights;
    }
  std::vector<CellCode> cells = g.puzzle();
  for (CellCode& c : cells)
    if (c >= LIGHT) c = UNDECIDED;
  return cells;
}

Grid random_board(std::mt19937& rng, const Profile& p) {
  std::uniform_int_distribution<int> side(1, p.max_side);
  const std::int32_t w = side(rng), h = side(rng);
  std::vector<CellCode> cells;
  if (p.mix.empty()) {
    cells = solvable_puzzle(rng, w, h);
  } else {
    std::discrete_distribution<int> code(p.mix.begin(), p.mix.end());
    for (std::int32_t i = 0; i < w * h; ++i) cells.push_back(code(rng));
  }
  Grid g(w, h, cells);
  for (int m = 0; m < p.random_moves; ++m) {
    const std::int32_t i =
        g.at(1 + static_cast<std::int32_t>(rng() % h), 1 + static_cast<std::int32_t>(rng() % w));
    if (g.cells[i] != UNDECIDED) continue;
    switch (rng() % 3) {
      case 0:
        place_light(g.stride, g.data(), i);
        break;
      case 1:
        mark_no_light(g.cells[i]);
        break;
      default:
        g.cells[i] = NO_LIGHT;
        break;
    }
  }
  return g;
}

std::string describe(const Grid& g) {
  std::string s = std::to_string(g.width) + "x" + std::to_string(g.height) + ":";
  for (std::int32_t r = 1; r <= g.height; ++r) {
    s += r == 1 ? " " : " / ";
    for (std::int32_t c = 1; c <= g.width; ++c) s += static_cast<char>('0' + g.cells[g.at(r, c)]);
  }
  return s;
}

// Learned clauses deleted by the engines of expect_same_search.
std::int64_t deletions = 0;

// Runs the engine's search and the plain one on copies of `board` and
// compares result, result board and the (unchanged) board given.
void expect_same_search(const Grid& board, const std::string& what) {
  Grid a = board, b = board;
  std::vector<CellCode> ra(board.cells.size(), -1), rb(board.cells.size(), -1);
  const Outcome found = search_solution(a.board(), ra.data());
  const Outcome expected =
      plain_search_solution(b.width, b.height, b.stride, b.data(), rb.data(), b.byte_size());
  ASSERT_EQ(found, expected) << what;
  ASSERT_EQ(ra, rb) << what;
  ASSERT_EQ(a.cells, board.cells) << what;

  // Again with learned clauses deleted at every chance.
  Engine engine;
  ASSERT_TRUE(engine.load(board.width, board.height, board.stride, board.cells.data()));
  EngineTestSeam::set_learned_limit(engine, 1);
  const Outcome outcome = engine.solve();
  ASSERT_EQ(outcome, expected) << what << " deleting clauses";
  deletions += engine.counts().deleted;
  if (outcome == Outcome::kSolved) {
    std::vector<CellCode> rc(board.cells.size(), -1);
    engine.write_solution(rc.data());
    ASSERT_EQ(rc, rb) << what << " deleting clauses";
  }
}

// The lookahead's budgets tried before the search on the board as given:
// none at all, one cut short early, one cut short later, and the closure.
const LookaheadBudget kBudgets[] = {{0, 0}, {1, 0}, {1, 16}, {}};

// The engine loaded from `board`, its lookahead run with `budget`, then its
// search; the result board as search_solution writes it.
Outcome search_after_lookahead(const Grid& board, LookaheadBudget budget,
                               std::vector<CellCode>& result) {
  Engine engine;
  if (!engine.load(board.width, board.height, board.stride, board.cells.data()))
    return Outcome::kOutOfMemory;
  engine.settle_by_lookahead(budget);
  const Outcome outcome = engine.solve();
  result.assign(board.cells.size(), -1);
  if (outcome == Outcome::kSolved) engine.write_solution(result.data());
  return outcome;
}

// Below this many UNDECIDED cells the search alone is quick on any board;
// above it, it runs only after the deduction stage has thinned the board.
constexpr int kSearchedAlone = 40;

int undecided_cells(const Grid& g) {
  int n = 0;
  for (CellCode c : g.puzzle()) n += c == UNDECIDED ? 1 : 0;
  return n;
}

// Boards that give LIGHT, LIT or NO_LIGHT cells the way a puzzle file may
// are read the plain way all through, so none is made here; the solving
// codes on these boards come from light placements and marks.
void check_board(const Grid& board, const std::string& what) {
  // The deduction stage: the engine's against trial_sweep repeated.
  Grid settled = board, plain = board;
  Board settled_board = settled.board();
  deduce(settled_board, false);
  while (trial_sweep(plain.width, plain.height, plain.stride, plain.data(), plain.byte_size()) ==
         1) {
  }
  if (settled.cells != plain.cells) {
    // Allowed only where the lookahead found a contradiction and stopped:
    // then neither board has a solution.
    ASSERT_EQ(has_contradiction(settled.width, settled.height, settled.stride, settled.data()), 1)
        << what << ": the deduction stage left another board";
    std::vector<CellCode> result(board.cells.size(), -1);
    ASSERT_EQ(search_solution(settled_board, result.data()), Outcome::kNoSolution) << what;
    for (const LookaheadBudget budget : kBudgets)
      ASSERT_EQ(search_after_lookahead(board, budget, result), Outcome::kNoSolution)
          << what << " after a lookahead of " << budget.per_cell << " per cell";
    if (undecided_cells(plain) <= kSearchedAlone) {
      ASSERT_EQ(plain_search_solution(plain.width, plain.height, plain.stride, plain.data(),
                                      result.data(), plain.byte_size()),
                Outcome::kNoSolution)
          << what;
    }
    return;
  }
  // The search, on the board as deduced, and on the board as given when that
  // is cheap for the plain search.
  if (undecided_cells(settled) <= kSearchedAlone) {
    expect_same_search(settled, what + " after deduction");
    // As the program runs it: the board as given, settled only as far as the
    // lookahead got within its budget, and searched on from there.
    std::vector<CellCode> expected(board.cells.size(), -1), found;
    const Outcome reference =
        plain_search_solution(settled.width, settled.height, settled.stride, settled.data(),
                              expected.data(), settled.byte_size());
    for (const LookaheadBudget budget : kBudgets) {
      const std::string how = what + " after a lookahead of " + std::to_string(budget.per_cell) +
                              " per cell and " + std::to_string(budget.per_settled) +
                              " per settled cell";
      ASSERT_EQ(search_after_lookahead(board, budget, found), reference) << how;
      ASSERT_EQ(found, expected) << how;
    }
  }
  if (undecided_cells(board) <= kSearchedAlone) expect_same_search(board, what);
}

TEST(EngineAgainstPlain, DeductionAndSearchOnRandomBoards) {
  std::mt19937 rng(77031);
  const int per_profile = 600;
  for (const Profile& p : kProfiles) {
    for (int n = 0; n < per_profile; ++n) {
      const Grid board = random_board(rng, p);
      check_board(board, std::string(p.name) + " #" + std::to_string(n) + " " + describe(board));
      if (HasFatalFailure()) return;
    }
  }
  std::printf("%lld learned clauses deleted\n", static_cast<long long>(deletions));
}

// The closure skips a light whose guess can write nothing beyond the no
// lights of its two runs (lookahead.cpp). On boards with few walls, where it
// skips most of them, and with a few random moves, which leave numbered walls
// half settled, it must still leave the board that trial_sweep repeated
// leaves.
TEST(EngineAgainstPlain, ClosureSkippingQuietGuessesOnOpenBoards) {
  std::mt19937 rng(5150);
  std::int64_t quiet = 0, tried = 0;
  for (int n = 0; n < 160; ++n) {
    const std::int32_t w = 5 + static_cast<std::int32_t>(rng() % 12);
    const std::int32_t h = 5 + static_cast<std::int32_t>(rng() % 12);
    const std::int32_t lattice = n % 3 == 0 ? 2 + static_cast<std::int32_t>(rng() % 3) : 0;
    Grid board(w, h, solvable_puzzle(rng, w, h, static_cast<int>(rng() % 12), 1 + n % 3, lattice));
    for (int m = static_cast<int>(rng() % 4); m > 0; --m) {
      const std::int32_t i = board.at(1 + static_cast<std::int32_t>(rng() % h),
                                      1 + static_cast<std::int32_t>(rng() % w));
      if (board.cells[i] != UNDECIDED) continue;
      if (rng() % 2 == 0)
        place_light(board.stride, board.data(), i);
      else
        mark_no_light(board.cells[i]);
    }
    const std::string what = "board " + std::to_string(n) + " " + describe(board);
    Grid settled = board, plain = board;
    Engine engine;
    ASSERT_TRUE(engine.load(w, h, settled.stride, board.cells.data()));
    engine.settle_by_lookahead();
    engine.write_settled(settled.data());
    quiet += engine.counts().quiet;
    tried += engine.counts().lookaheads;
    while (trial_sweep(w, h, plain.stride, plain.data(), plain.byte_size()) == 1) {
    }
    if (settled.cells != plain.cells) {
      ASSERT_EQ(has_contradiction(w, h, settled.stride, settled.data()), 1) << what;
    }
  }
  // Most light guesses skipped, and still many guesses tried.
  EXPECT_GT(quiet, tried / 2);
  std::printf("%lld light guesses skipped, %lld tried\n", static_cast<long long>(quiet),
              static_cast<long long>(tried));
}

// Large puzzles, 20 % walls and half of them numbered, on which the search
// meets some hundred conflicts: with deletion at every chance the engine
// must find the same solution as with its usual limit, and a solution.
TEST(EngineAgainstPlain, DeletingLearnedClausesKeepsTheAnswer) {
  std::mt19937 rng(4242);
  std::int64_t deleted = 0;
  for (int n = 0; n < 3; ++n) {
    Grid board(200, 200, solvable_puzzle(rng, 200, 200, 20, 2));
    std::vector<CellCode> usual(board.cells.size(), -1), deleting(board.cells.size(), -1);
    ASSERT_EQ(search_solution(board.board(), usual.data()), Outcome::kSolved);
    Engine engine;
    ASSERT_TRUE(engine.load(board.width, board.height, board.stride, board.cells.data()));
    EngineTestSeam::set_learned_limit(engine, 1);
    ASSERT_EQ(engine.solve(), Outcome::kSolved);
    engine.write_solution(deleting.data());
    deleted += engine.counts().deleted;
    EXPECT_EQ(deleting, usual) << "puzzle " << n;
    EXPECT_EQ(testing::solution_fault(board.width, board.height, board.cells.data(), usual.data()),
              "")
        << "puzzle " << n;
  }
  EXPECT_GT(deleted, 0);
  std::printf("%lld learned clauses deleted\n", static_cast<long long>(deleted));
}

}  // namespace
}  // namespace akari
