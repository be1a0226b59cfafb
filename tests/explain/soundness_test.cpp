// Every step against a brute force: on small random puzzles and positions,
// each step's cells hold in every solution, a unique solution's lights are
// all settled by steps, and the walkthrough ends as the count of solutions
// says.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "explain/explain.h"
#include "model.h"

namespace akari {
namespace {

using explain::Outcome;
using explain::Walkthrough;
using testing::Position;

std::string draw(const Position& p) {
  std::string out;
  for (std::int32_t r = 1; r <= p.height; ++r) {
    for (std::int32_t c = 1; c <= p.width; ++c) {
      const CellCode code = p.cells[static_cast<std::size_t>(r * p.stride() + c)];
      out += code <= CLUE_4      ? static_cast<char>('0' + code)
             : code == WALL      ? '#'
             : code == LIGHT     ? '*'
             : code == UNDECIDED ? '.'
                                 : '+';
    }
    out += '\n';
  }
  return out;
}

// A puzzle built backwards from lights put greedily on a random board, so
// that it has a solution; with `noise`, some numbers are random instead, and
// it may have none.
Position random_puzzle(std::mt19937& rng, std::int32_t w, std::int32_t h, bool noise) {
  Position p;
  p.width = w;
  p.height = h;
  p.cells.assign(static_cast<std::size_t>((w + 2) * (h + 2)), WALL);
  const std::int32_t s = p.stride();
  const auto percent = [&] { return static_cast<int>(rng() % 100); };
  const int walls = 10 + percent() % 30, numbers = 30 + percent() % 70;
  std::vector<std::int32_t> open;
  for (std::int32_t r = 1; r <= h; ++r)
    for (std::int32_t c = 1; c <= w; ++c)
      if (percent() >= walls) {
        p.cells[static_cast<std::size_t>(r * s + c)] = UNDECIDED;
        open.push_back(r * s + c);
      }
  std::shuffle(open.begin(), open.end(), rng);
  std::vector<bool> light(p.cells.size(), false), lit(p.cells.size(), false);
  for (const std::int32_t i : open) {
    if (lit[static_cast<std::size_t>(i)]) continue;
    light[static_cast<std::size_t>(i)] = lit[static_cast<std::size_t>(i)] = true;
    for (const std::int32_t step : {-s, 1, s, -1})
      for (std::int32_t j = i + step; p.open(j); j += step) lit[static_cast<std::size_t>(j)] = true;
  }
  for (std::int32_t r = 1; r <= h; ++r)
    for (std::int32_t c = 1; c <= w; ++c) {
      const std::int32_t i = r * s + c;
      if (p.open(i) || percent() >= numbers) continue;
      int n = 0;
      for (const std::int32_t k : {i - s, i + 1, i + s, i - 1})
        n += light[static_cast<std::size_t>(k)] ? 1 : 0;
      if (noise && percent() < 15) n = static_cast<int>(rng() % 5);
      p.cells[static_cast<std::size_t>(i)] = n;
    }
  return p;
}

// Checks one position against all its solutions; returns the count.
std::size_t check(const Position& p) {
  SCOPED_TRACE(draw(p));
  const auto solutions = testing::all_solutions(p, 16);
  const Walkthrough w = explain::explain(p.width, p.height, p.cells);
  EXPECT_EQ(testing::check_walkthrough(p, w), "");

  // Every settled cell holds in every solution.
  for (const explain::Step& s : w.steps)
    for (const explain::Settled& c : s.cells)
      for (const auto& lights : solutions)
        EXPECT_EQ(lights[static_cast<std::size_t>(p.at(c.cell))], c.light)
            << explain::step_text(s, p.width, p.cells);

  switch (solutions.size()) {
    case 0:
      EXPECT_EQ(w.outcome, Outcome::kNoSolution) << explain::outcome_name(w.outcome);
      break;
    case 1: {
      EXPECT_EQ(w.outcome, Outcome::kSolved) << explain::outcome_name(w.outcome);
      EXPECT_EQ(testing::lights_of(p, w), solutions[0]);
      break;
    }
    default: {
      EXPECT_EQ(w.outcome, Outcome::kSeveralSolutions) << explain::outcome_name(w.outcome);
      // Both values of the undetermined cell have solutions.
      for (const CellCode mark : {LIGHT, NO_LIGHT}) {
        Position marked = p;
        marked.cells[static_cast<std::size_t>(p.at(w.undetermined))] = mark;
        EXPECT_EQ(testing::all_solutions(marked, 1).size(), 1u)
            << "undetermined " << explain::cell_name(w.undetermined);
      }
      break;
    }
  }

  // A hint is the walkthrough's first step.
  explain::ExplainOptions hint;
  hint.max_steps = 1;
  const Walkthrough first = explain::explain(p.width, p.height, p.cells, hint);
  EXPECT_EQ(first.steps.size(), std::min<std::size_t>(1, w.steps.size()));
  if (!first.steps.empty() && !w.steps.empty()) {
    EXPECT_EQ(explain::step_text(first.steps[0], p.width, p.cells),
              explain::step_text(w.steps[0], p.width, p.cells));
  }
  return solutions.size();
}

TEST(Soundness, RandomPuzzles) {
  std::mt19937 rng(20240519);
  std::array<int, 3> counts{};  // none, one, several
  for (int k = 0; k < 2500 && !HasFailure(); ++k) {
    const std::int32_t w = 2 + static_cast<std::int32_t>(rng() % 5);
    const std::int32_t h = 2 + static_cast<std::int32_t>(rng() % 5);
    const std::size_t n = check(random_puzzle(rng, w, h, k % 3 == 0));
    ++counts[std::min<std::size_t>(n, 2)];
  }
  // The sample reaches every ending.
  EXPECT_GT(counts[0], 50);
  EXPECT_GT(counts[1], 200);
  EXPECT_GT(counts[2], 200);
}

// Positions made from a puzzle's unique solution: some right marks, and
// sometimes one wrong one.
TEST(Soundness, PositionsWithMarks) {
  std::mt19937 rng(7);
  int wrong = 0, right = 0;
  for (int k = 0; k < 4000 && right + wrong < 1200 && !HasFailure(); ++k) {
    Position p = random_puzzle(rng, 3 + static_cast<std::int32_t>(rng() % 4),
                               3 + static_cast<std::int32_t>(rng() % 4), false);
    const auto solutions = testing::all_solutions(p, 2);
    if (solutions.size() != 1) continue;
    std::vector<std::int32_t> open;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(p.cells.size()); ++i)
      if (p.open(i)) open.push_back(i);
    for (const std::int32_t i : open) {
      if (rng() % 4 != 0) continue;
      const bool on = solutions[0][static_cast<std::size_t>(i)];
      p.cells[static_cast<std::size_t>(i)] = on ? LIGHT : (rng() % 2 ? NO_LIGHT : LIT);
    }
    if (rng() % 2) {
      const std::int32_t i = open[rng() % open.size()];
      p.cells[static_cast<std::size_t>(i)] =
          solutions[0][static_cast<std::size_t>(i)] ? NO_LIGHT : LIGHT;
      ++wrong;
    } else {
      ++right;
    }
    check(p);
  }
  EXPECT_GT(wrong, 300);
  EXPECT_GT(right, 300);
}

}  // namespace
}  // namespace akari
