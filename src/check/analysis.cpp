#include "check/analysis.h"

#include <new>

#include "solver/engine.h"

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

bool count_solutions(const FramedBoard& p, std::int64_t cap, Count& count) {
  count = Count{};
  Engine engine;
  if (!engine.load(p.width, p.height, p.stride, p.cells.data())) return false;
  while (count.solutions <= cap) {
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
  }
  count.decisions = engine.counts().decisions;
  return true;
}

bool undetermined_cells(const FramedBoard& p, const Lights& greatest, const Lights& other,
                        std::vector<bool>& undetermined) {
  undetermined.assign(p.cells.size(), false);
  for (std::size_t i = 0; i < other.size(); ++i)
    if (other[i] != greatest[i]) undetermined[i] = true;
  Engine engine;
  if (!engine.load(p.width, p.height, p.stride, p.cells.data())) return false;
  for (std::int32_t r = 1; r <= p.height; ++r)
    for (std::int32_t c = 1; c <= p.width; ++c) {
      const std::int32_t i = p.at(r, c);
      if (!p.is_open(i) || undetermined[idx(i)]) continue;
      const Literal opposite = greatest[idx(i)] ? no_light_on(i) : light_on(i);
      const akari::Outcome outcome = engine.solve(&opposite, 1);
      if (outcome == akari::Outcome::kOutOfMemory) return false;
      if (outcome == akari::Outcome::kNoSolution) continue;
      for (std::size_t j = 0; j < greatest.size(); ++j)
        if (p.is_open(static_cast<std::int32_t>(j)) &&
            engine.light_at(static_cast<std::int32_t>(j)) != greatest[j])
          undetermined[j] = true;
    }
  return true;
}

bool other_solution(const FramedBoard& p, const Lights& lights, bool& unique, Lights& other) {
  const std::vector<Literal> clause = blocking_clause(p, lights);
  unique = true;
  if (clause.empty()) return true;  // no open cell: nothing else to try
  Engine engine;
  if (!engine.load(p.width, p.height, p.stride, p.cells.data())) return false;
  if (!engine.add_clause(clause.data(), clause.size())) return false;
  const akari::Outcome outcome = engine.solve();
  if (outcome == akari::Outcome::kOutOfMemory) return false;
  if (outcome == akari::Outcome::kSolved) {
    unique = false;
    other = read_lights(p, engine);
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
