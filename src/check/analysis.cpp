#include "check/analysis.h"

#include <new>

#include "solver/engine.h"
#include "solver/free_search.h"

namespace akari::check {

namespace {

std::size_t idx(std::int32_t i) { return static_cast<std::size_t>(i); }

// A light can only be told apart from none by its lights: two different
// solutions never have one light set inside the other (the extra light would
// share a row or column stretch with a light that lit its cell). So "one of
// these lights is off" excludes exactly the solution `lights`.
std::vector<Literal> blocking_clause(const FramedBoard& p, const Lights& lights) {
  std::vector<Literal> clause;
  for (std::size_t i = 0; i < lights.size(); ++i)
    if (lights[i] && p.is_open(static_cast<std::int32_t>(i)))
      clause.push_back(no_light_on(static_cast<std::int32_t>(i)));
  return clause;
}

Lights read_lights(const FramedBoard& p, const Engine& engine) {
  Lights lights(p.cells.size(), false);
  for (std::size_t i = 0; i < lights.size(); ++i)
    if (p.is_open(static_cast<std::int32_t>(i)))
      lights[i] = engine.light_at(static_cast<std::int32_t>(i));
  return lights;
}

}  // namespace

// The first solutions come in the engine's own order, as the program finds
// them: the greatest first. With the default cap that is the whole count,
// and the report's search nodes are those of that order. Beyond them the
// free-order search enumerates the rest (solver/free_search.h), without a
// clause per solution.
constexpr std::int64_t kOrderedSolutions = 3;

bool count_solutions(const FramedBoard& p, std::int64_t cap, Count& count) {
  count = Count{};
  Engine engine;
  if (!engine.load(p.width, p.height, p.stride, p.cells.data())) return false;
  bool more = true;  // solutions may be left that no clause excludes yet
  while (count.solutions <= cap && count.solutions < kOrderedSolutions) {
    more = false;
    const akari::Outcome outcome = engine.solve();
    if (outcome == akari::Outcome::kOutOfMemory) return false;
    if (outcome == akari::Outcome::kNoSolution) break;
    Lights lights = read_lights(p, engine);
    const std::vector<Literal> clause = blocking_clause(p, lights);
    if (++count.solutions == 1) {
      count.greatest = std::move(lights);
    } else if (count.solutions == 2) {
      count.second = std::move(lights);
    }
    // No light at all can only be the one solution of a board without open
    // cells; an empty clause would say "no solution at all".
    if (clause.empty()) break;
    if (count.solutions <= cap && !engine.add_clause(clause.data(), clause.size())) return false;
    more = true;
  }
  if (more && count.solutions <= cap) {
    FreeSearch search(engine);
    const akari::Outcome outcome = search.enumerate([&] { return ++count.solutions <= cap; });
    if (outcome == akari::Outcome::kOutOfMemory) return false;
  }
  count.decisions = engine.counts().decisions;
  return true;
}

// The backbone, by the iterative algorithm with model filtering (Janota,
// Lynce and Marques-Silva, "Algorithms for computing backbones of
// propositional formulae", 2015) on one engine: each cell still in doubt is
// tried the other way than in the greatest solution, under an assumption. A
// solution found rules out every cell where it differs from the greatest; no
// solution makes the cell's value a unit clause, which helps every later
// test. Cells that propagation settles for good need no test.
//
// Each test looks for a solution near the greatest one (FreeSearch's
// base): it mends, one decision at a time, what the flipped cell breaks in
// the greatest solution, and stops as soon as the trail with the greatest
// solution's values elsewhere solves the puzzle. So a test costs a few
// decisions around its cell instead of a descent over the whole board, and
// its solution still rules out every cell where it differs. On the 500x500
// board of bench/run_counting.py: 130 k tests, 297 k decisions and 0.4 s,
// where 70 descents over the whole board (each test's solution made to
// differ from the greatest wherever it could) took 13.6 M decisions and
// 15 s. A test whose mending runs long goes on over the whole board.
constexpr std::int32_t kMendLimit = 4096;  // writes on the trail while mending

bool undetermined_cells(const FramedBoard& p, const Lights& greatest, const Lights& other,
                        std::vector<bool>& undetermined) {
  undetermined.assign(p.cells.size(), false);
  for (std::size_t i = 0; i < other.size(); ++i)
    if (other[i] != greatest[i]) undetermined[i] = true;
  Engine engine;
  if (!engine.load(p.width, p.height, p.stride, p.cells.data())) return false;
  FreeSearch search(engine);
  search.set_base(&greatest, kMendLimit);
  for (std::int32_t r = 1; r <= p.height; ++r)
    for (std::int32_t c = 1; c <= p.width; ++c) {
      const std::int32_t i = p.at(r, c);
      if (!p.is_open(i) || undetermined[idx(i)] || search.settled(i)) continue;
      const Literal opposite = greatest[idx(i)] ? no_light_on(i) : light_on(i);
      const akari::Outcome outcome = search.solve(&opposite, 1);
      if (outcome == akari::Outcome::kOutOfMemory) return false;
      if (outcome == akari::Outcome::kNoSolution) {
        const Literal same = negation(opposite);
        if (!search.add_clause(&same, 1)) return false;
        continue;
      }
      for (const std::int32_t j : search.differences()) undetermined[idx(j)] = true;
    }
  return true;
}

bool analyse(const FramedBoard& p, std::int64_t cap, Report& report) {
  report = Report{};
  report.cap = cap;
  if (!count_solutions(p, cap, report.count)) return false;
  if (report.count.solutions >= 2 &&
      !undetermined_cells(p, report.count.greatest, report.count.second, report.undetermined))
    return false;
  // Reasoning never settles a puzzle with several solutions; no need to try.
  report.level = report.count.solutions >= 2 ? Level::kSearch : reasoning_level(p);
  report.walkthrough = explain::explain(p.width, p.height, p.cells);
  return report.walkthrough.outcome != explain::Outcome::kOutOfMemory;
}

}  // namespace akari::check

namespace akari {

bool analyse(const Puzzle& puzzle, std::int64_t cap, Analysis& analysis) {
  try {
    const FramedBoard board = frame(puzzle);
    check::Report report;
    if (!check::analyse(board, cap, report)) return false;
    analysis = Analysis{};
    analysis.solutions = report.count.solutions;
    analysis.exact = report.count.solutions <= cap;
    analysis.level = report.level;
    const check::Lights& lights = report.count.greatest;
    for (std::int32_t r = 1; r <= board.height; ++r)
      for (std::int32_t c = 1; c <= board.width; ++c) {
        const auto i = static_cast<std::size_t>(board.at(r, c));
        analysis.lights.push_back(!lights.empty() && lights[i]);
        analysis.undetermined.push_back(!report.undetermined.empty() && report.undetermined[i]);
      }
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace akari
