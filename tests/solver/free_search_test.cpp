// The free-order search held against the brute force of tests/support and
// against the engine's own ordered search with a clause per solution.
#include "solver/free_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "puzzle/notation.h"
#include "puzzle/puzzle.h"
#include "solver/engine.h"
#include "solver/engine_test_seam.h"
#include "support/solution_check.h"

namespace akari {
namespace {

using Lights = std::vector<bool>;

// Walls with the chance `walls`, a fifth of them numbered 0-3.
FramedBoard random_board(std::mt19937& rng, std::int32_t w, std::int32_t h, double walls) {
  FramedBoard p = FramedBoard::open(w, h);
  std::uniform_int_distribution<int> percent(0, 99);
  for (std::int32_t r = 1; r <= h; ++r)
    for (std::int32_t c = 1; c <= w; ++c)
      if (percent(rng) < walls * 100)
        p.cells[static_cast<std::size_t>(p.at(r, c))] =
            percent(rng) < 80 ? WALL : static_cast<CellCode>(rng() % 4);
  return p;
}

// Walls with the chance `walls`; lights planted on the open cells in random
// order, each where no light shines yet; each wall numbered, with the chance
// `numbered`, with the planted lights beside it. So it has a solution.
FramedBoard planted_board(std::mt19937& rng, std::int32_t w, std::int32_t h, int walls,
                          int numbered) {
  FramedBoard p = random_board(rng, w, h, walls / 100.0);
  std::vector<std::int32_t> open;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(p.cells.size()); ++i) {
    if (p.cells[static_cast<std::size_t>(i)] <= CLUE_4) p.cells[static_cast<std::size_t>(i)] = WALL;
    if (p.is_open(i)) open.push_back(i);
  }
  std::shuffle(open.begin(), open.end(), rng);
  std::vector<bool> lit(p.cells.size(), false), light(p.cells.size(), false);
  for (const std::int32_t i : open) {
    if (lit[static_cast<std::size_t>(i)]) continue;
    light[static_cast<std::size_t>(i)] = lit[static_cast<std::size_t>(i)] = true;
    for (const std::int32_t step : {-p.stride, 1, p.stride, -1})
      for (std::int32_t j = i + step; p.is_open(j); j += step)
        lit[static_cast<std::size_t>(j)] = true;
  }
  std::uniform_int_distribution<int> percent(0, 99);
  for (std::int32_t r = 1; r <= h; ++r)
    for (std::int32_t c = 1; c <= w; ++c) {
      const std::int32_t i = p.at(r, c);
      if (p.is_open(i) || percent(rng) >= numbered) continue;
      int n = 0;
      for (const std::int32_t j : {i - p.stride, i + 1, i + p.stride, i - 1})
        n += light[static_cast<std::size_t>(j)] ? 1 : 0;
      p.cells[static_cast<std::size_t>(i)] = static_cast<CellCode>(n);
    }
  return p;
}

Lights lights_of(const FramedBoard& p, const Engine& engine) {
  Lights lights(p.cells.size(), false);
  for (std::size_t i = 0; i < lights.size(); ++i)
    lights[i] =
        p.is_open(static_cast<std::int32_t>(i)) && engine.light_at(static_cast<std::int32_t>(i));
  return lights;
}

void expect_solves(const FramedBoard& p, const Lights& lights) {
  std::vector<CellCode> board = p.cells;
  for (std::size_t i = 0; i < board.size(); ++i)
    if (p.cells[i] > WALL) board[i] = lights[i] ? LIGHT : LIT;
  EXPECT_EQ(testing::solution_fault(p.width, p.height, p.cells.data(), board.data()), "");
}

// Every solution, each once and each a real one; so many on the larger
// boards that learned clauses are deleted along the way.
std::set<Lights> enumerate_all(const FramedBoard& p, std::int64_t clause_limit = 0) {
  Engine engine;
  EXPECT_TRUE(engine.load(p.width, p.height, p.stride, p.cells.data()));
  if (clause_limit > 0) EngineTestSeam::set_learned_limit(engine, clause_limit);
  FreeSearch search(engine);
  std::set<Lights> seen;
  const Outcome outcome = search.enumerate([&] {
    const Lights lights = lights_of(p, engine);
    EXPECT_TRUE(seen.insert(lights).second) << "a solution found twice";
    expect_solves(p, lights);
    return true;
  });
  EXPECT_EQ(outcome, Outcome::kNoSolution);
  return seen;
}

TEST(FreeSearch, EnumeratesWhatTheBruteForceCounts) {
  std::mt19937 rng(18);
  for (int round = 0; round < 400; ++round) {
    const auto w = static_cast<std::int32_t>(1 + rng() % 6);
    const auto h = static_cast<std::int32_t>(1 + rng() % 6);
    const FramedBoard p = random_board(rng, w, h, round % 2 == 0 ? 0.1 : 0.3);
    SCOPED_TRACE(format_puzzle_file(unframe(p)));
    const testing::SolutionCount brute =
        testing::count_solutions(w, h, p.cells.data(), 1'000'000, 100'000'000);
    ASSERT_GE(brute.solutions, 0);
    EXPECT_EQ(static_cast<long>(enumerate_all(p).size()), brute.solutions);
  }
}

// On a board without walls the solutions are the permutations: one light in
// each row and each column. A search that decided cells dark first would
// keep meeting the pigeonhole (k rows left for more than k columns), which
// clause learning refutes only in exponential time; the first solutions of
// a larger open board must come at once all the same.
TEST(FreeSearch, EnumeratesTheOpenBoardsPermutations) {
  EXPECT_EQ(enumerate_all(FramedBoard::open(7, 7)).size(), 5040u);
  const FramedBoard p = FramedBoard::open(16, 16);
  Engine engine;
  ASSERT_TRUE(engine.load(p.width, p.height, p.stride, p.cells.data()));
  FreeSearch search(engine);
  std::set<Lights> seen;
  EXPECT_EQ(search.enumerate([&] {
    const Lights lights = lights_of(p, engine);
    expect_solves(p, lights);
    return seen.insert(lights).second && seen.size() < 1000;
  }),
            Outcome::kSolved);
  EXPECT_EQ(seen.size(), 1000u);
}

// solve() starts dark, as the generator's questions expect, and turns to
// lights once it has met many conflicts: another permutation than the
// diagonal of an open 12x12, which dark decisions alone never reach.
TEST(FreeSearch, SolveTurnsToLightsOnOpenGround) {
  const FramedBoard p = FramedBoard::open(12, 12);
  Engine engine;
  ASSERT_TRUE(engine.load(p.width, p.height, p.stride, p.cells.data()));
  FreeSearch search(engine);
  std::vector<Literal> diagonal;
  for (std::int32_t k = 1; k <= 12; ++k) diagonal.push_back(no_light_on(p.at(k, k)));
  ASSERT_TRUE(search.add_clause(diagonal.data(), diagonal.size()));
  ASSERT_EQ(search.solve(nullptr, 0), Outcome::kSolved);
  const Lights lights = lights_of(p, engine);
  expect_solves(p, lights);
  EXPECT_FALSE(std::all_of(diagonal.begin(), diagonal.end(), [&](Literal l) {
    return lights[static_cast<std::size_t>(cell_of(l))];
  }));
}

// Solutions beyond what a brute force counts: the same set as the ordered
// search with one blocking clause per solution.
TEST(FreeSearch, EnumeratesWhatBlockingClausesEnumerate) {
  std::mt19937 rng(5);
  for (int round = 0; round < 10; ++round) {
    const FramedBoard p = planted_board(rng, 12, 12, 25, 70);
    std::set<Lights> blocked;
    Engine engine;
    ASSERT_TRUE(engine.load(p.width, p.height, p.stride, p.cells.data()));
    while (blocked.size() < 5000 && engine.solve() == Outcome::kSolved) {
      const Lights lights = lights_of(p, engine);
      blocked.insert(lights);
      std::vector<Literal> clause;
      for (std::size_t i = 0; i < lights.size(); ++i)
        if (lights[i]) clause.push_back(no_light_on(static_cast<std::int32_t>(i)));
      if (clause.empty()) break;
      ASSERT_TRUE(engine.add_clause(clause.data(), clause.size()));
    }
    ASSERT_FALSE(blocked.empty());
    if (blocked.size() >= 5000) continue;  // too many to compare quickly
    SCOPED_TRACE(format_puzzle_file(unframe(p)));
    EXPECT_EQ(enumerate_all(p, 3), blocked);
  }
}

// Under one assumption, a solution exactly where the brute force has one
// with that cell so; and the engine answers further calls after it.
TEST(FreeSearch, AssumptionsAgreeWithTheBruteForce) {
  std::mt19937 rng(7);
  for (int round = 0; round < 150; ++round) {
    const auto w = static_cast<std::int32_t>(2 + rng() % 5);
    const auto h = static_cast<std::int32_t>(2 + rng() % 5);
    const FramedBoard p = random_board(rng, w, h, 0.25);
    SCOPED_TRACE(format_puzzle_file(unframe(p)));
    const testing::SolutionCount brute =
        testing::count_solutions(w, h, p.cells.data(), 1'000'000, 100'000'000);
    Lights first;
    testing::first_solution(w, h, p.cells.data(), first, 100'000'000);
    Engine engine;
    ASSERT_TRUE(engine.load(p.width, p.height, p.stride, p.cells.data()));
    FreeSearch search(engine);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(p.cells.size()); ++i) {
      if (!p.is_open(i)) continue;
      for (const Literal literal : {light_on(i), no_light_on(i)}) {
        const bool wanted = is_light(literal);
        const bool exists =
            brute.solutions > 0 && (brute.undetermined[static_cast<std::size_t>(i)] ||
                                    first[static_cast<std::size_t>(i)] == wanted);
        const Outcome outcome = search.solve(&literal, 1);
        ASSERT_EQ(outcome == Outcome::kSolved, exists) << "cell " << i << " light " << wanted;
        if (outcome == Outcome::kSolved) {
          EXPECT_EQ(engine.light_at(i), wanted);
          expect_solves(p, lights_of(p, engine));
        }
      }
    }
  }
}

// exists() gives solve()'s answer under each one-cell assumption, with
// clauses added, whatever the phases: a solution found before the clauses
// (which then may break one), random ones, or none lit. A solution it finds
// is a real one, read through found_light() even where it stopped before
// deciding every cell, which it does on the larger boards.
TEST(FreeSearch, ExistsAnswersAsSolveDoes) {
  std::mt19937 rng(11);
  std::int64_t stopped_early = 0;
  for (int round = 0; round < 120; ++round) {
    const bool large = round % 3 == 0;
    const FramedBoard p = large ? planted_board(rng, 10, 10, 20, 40)
                                : random_board(rng, static_cast<std::int32_t>(2 + rng() % 5),
                                               static_cast<std::int32_t>(2 + rng() % 5), 0.25);
    SCOPED_TRACE(format_puzzle_file(unframe(p)));
    std::vector<std::int32_t> open;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(p.cells.size()); ++i)
      if (p.is_open(i)) open.push_back(i);
    if (open.empty()) continue;
    Engine oracle_engine, engine;
    ASSERT_TRUE(oracle_engine.load(p.width, p.height, p.stride, p.cells.data()));
    ASSERT_TRUE(engine.load(p.width, p.height, p.stride, p.cells.data()));
    FreeSearch oracle(oracle_engine), search(engine);
    const bool solvable = oracle.solve(nullptr, 0) == Outcome::kSolved;
    const Lights before = solvable ? lights_of(p, oracle_engine) : Lights(p.cells.size(), false);
    std::vector<std::vector<Literal>> clauses;
    for (int c = 0; c < 2; ++c) {
      std::vector<Literal> clause;
      for (int k = 0; k < 3; ++k) {
        const std::int32_t cell = open[rng() % open.size()];
        clause.push_back(rng() % 2 ? light_on(cell) : no_light_on(cell));
      }
      clauses.push_back(clause);
      ASSERT_TRUE(oracle.add_clause(clause.data(), clause.size()));
      ASSERT_TRUE(search.add_clause(clause.data(), clause.size()));
    }
    const int phases = round % 3;
    for (const std::int32_t i : open)
      search.set_phase(i, phases == 0   ? before[static_cast<std::size_t>(i)]
                          : phases == 1 ? rng() % 2 == 0
                                        : false);
    for (const std::int32_t i : open)
      for (const Literal literal : {light_on(i), no_light_on(i)}) {
        const Outcome expected = oracle.solve(&literal, 1);
        const Outcome outcome = search.exists(&literal, 1);
        ASSERT_EQ(outcome, expected) << "cell " << i << " light " << is_light(literal);
        if (outcome != Outcome::kSolved) continue;
        Lights lights(p.cells.size(), false);
        for (const std::int32_t j : open) {
          lights[static_cast<std::size_t>(j)] = search.found_light(j);
          if (!EngineTestSeam::decided(engine, j)) ++stopped_early;
        }
        expect_solves(p, lights);
        EXPECT_EQ(lights[static_cast<std::size_t>(i)], is_light(literal));
        for (const std::vector<Literal>& clause : clauses)
          EXPECT_TRUE(std::any_of(clause.begin(), clause.end(), [&](Literal l) {
            return lights[static_cast<std::size_t>(cell_of(l))] == is_light(l);
          }));
      }
  }
  EXPECT_GT(stopped_early, 0) << "exists() never stopped before deciding every cell";
}

// With a base (a solution of the board), under one assumption: a solution
// exactly where the brute force has one, each the base with its
// differences() flipped; a cell refuted is kept the base's way for good,
// as the backbone does. Mending alone (a large check limit), a descent
// over the whole board at once (limit 0), and mending cut short (limit 3).
TEST(FreeSearch, TestsNearABaseAgreeWithTheBruteForce) {
  for (const std::int32_t limit : {4096, 0, 3}) {
    SCOPED_TRACE(limit);
    std::mt19937 rng(11);
    std::int64_t solved = 0, descents = 0;
    for (int round = 0; round < 120; ++round) {
      const auto w = static_cast<std::int32_t>(3 + rng() % 6);
      const auto h = static_cast<std::int32_t>(3 + rng() % 6);
      const FramedBoard p = planted_board(rng, w, h, 10 + round % 3 * 10, 30 + round % 4 * 20);
      SCOPED_TRACE(format_puzzle_file(unframe(p)));
      const testing::SolutionCount brute =
          testing::count_solutions(w, h, p.cells.data(), 1'000'000, 100'000'000);
      ASSERT_GT(brute.solutions, 0);
      Lights base;
      testing::first_solution(w, h, p.cells.data(), base, 100'000'000);
      Engine engine;
      ASSERT_TRUE(engine.load(p.width, p.height, p.stride, p.cells.data()));
      FreeSearch search(engine);
      search.set_base(&base, limit);
      for (std::int32_t i = 0; i < static_cast<std::int32_t>(p.cells.size()); ++i) {
        if (!p.is_open(i)) continue;
        const auto at = static_cast<std::size_t>(i);
        const Literal opposite = base[at] ? no_light_on(i) : light_on(i);
        const Outcome outcome = search.solve(&opposite, 1);
        ASSERT_EQ(outcome == Outcome::kSolved, brute.undetermined[at]) << "cell " << i;
        if (outcome == Outcome::kNoSolution) {
          const Literal same = negation(opposite);
          ASSERT_TRUE(search.add_clause(&same, 1));
          continue;
        }
        ++solved;
        Lights lights = base;
        for (const std::int32_t j : search.differences())
          lights[static_cast<std::size_t>(j)] = !lights[static_cast<std::size_t>(j)];
        EXPECT_NE(lights[at], base[at]);
        expect_solves(p, lights);
      }
      descents += search.descents();
    }
    EXPECT_GT(solved, 200);
    if (limit == 0) {
      EXPECT_GE(descents, solved);
    } else if (limit == 3) {
      EXPECT_GT(descents, 0);
      EXPECT_LT(descents, solved);
    } else {
      EXPECT_EQ(descents, 0);
    }
  }
}

}  // namespace
}  // namespace akari
