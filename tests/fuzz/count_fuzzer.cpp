// libFuzzer target: akari-check's counting and undetermined cells, which run
// on the free-order search. A puzzle file of up to 49 cells is held against
// the brute force of tests/support; one of up to 400 cells against the
// engine's ordered search with a clause per solution, and its undetermined
// cells against that search under one assumption per cell. The count that
// stops at the first solution (cap 0) is held against the whole count. On
// up to 144 cells, each trial step of the report's walkthrough is held
// against the first step of a fresh walkthrough of the position it was
// taken on, so that what the walkthrough remembers of earlier trials (and
// takes up again) changes nothing.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "check/analysis.h"
#include "explain/explain.h"
#include "puzzle/notation.h"
#include "solver/engine.h"
#include "support/solution_check.h"

namespace {

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "count_fuzz: %s\n", what);
  std::abort();
}

// Counts up to `limit` solutions with a blocking clause for each.
std::int64_t count_by_blocking(const akari::FramedBoard& p, std::int64_t limit) {
  akari::Engine engine;
  check(engine.load(p.width, p.height, p.stride, p.cells.data()), "memory");
  std::int64_t n = 0;
  while (n < limit && engine.solve() == akari::Outcome::kSolved) {
    ++n;
    std::vector<akari::Literal> clause;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(p.cells.size()); ++i)
      if (p.is_open(i) && engine.light_at(i)) clause.push_back(akari::no_light_on(i));
    if (clause.empty()) break;
    check(engine.add_clause(clause.data(), clause.size()), "memory");
  }
  return n;
}

// Each trial step of `w`, the walkthrough of `p`, is the step a fresh
// walkthrough takes first on the position with the earlier steps' cells.
void check_trial_steps(const akari::FramedBoard& p, const akari::explain::Walkthrough& w) {
  namespace explain = akari::explain;
  std::vector<akari::CellCode> position = p.cells;
  explain::ExplainOptions first;
  first.max_steps = 1;
  for (const explain::Step& s : w.steps) {
    if (s.tier == explain::Tier::kTrial) {
      const explain::Walkthrough fresh = explain::explain(p.width, p.height, position, first);
      check(fresh.steps.size() == 1 && explain::step_text(fresh.steps[0], p.width, p.cells) ==
                                           explain::step_text(s, p.width, p.cells),
            "a trial step that depends on what the walkthrough remembers");
    }
    for (const explain::Settled& c : s.cells)
      position[static_cast<std::size_t>(c.cell.row * p.stride + c.cell.column)] =
          c.light ? akari::LIGHT : akari::NO_LIGHT;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const akari::ReadResult read =
      akari::read_text(text, akari::Notation::kPuzzleFile, akari::CodePolicy::kPuzzleCodes);
  if (!read.puzzle) return 0;
  const akari::FramedBoard p = akari::frame(*read.puzzle);
  const std::int64_t cells = static_cast<std::int64_t>(p.width) * p.height;
  if (cells > 400) return 0;
  constexpr std::int64_t kCap = 60;
  akari::check::Report report;
  check(akari::check::analyse(p, kCap, report), "memory");
  // A fresh walkthrough for each trial step: boards of up to 144 cells keep
  // that well within the run's time limit for one input.
  if (cells <= 144) check_trial_steps(p, report.walkthrough);
  // Stopped at the first solution (cap 0): one or none, and the count's first.
  akari::check::Count first;
  check(akari::check::count_solutions(p, 0, first), "memory");
  check(first.solutions == std::min<std::int64_t>(report.count.solutions, 1) &&
            first.greatest == report.count.greatest,
        "a first solution other than the count's");
  if (cells <= 49) {
    const akari::testing::SolutionCount brute =
        akari::testing::count_solutions(p.width, p.height, p.cells.data(), kCap + 1, 100'000'000);
    if (brute.solutions < 0) return 0;
    check(report.count.solutions == brute.solutions, "a count other than the brute force's");
    if (brute.solutions >= 2 && brute.solutions <= kCap)
      check(report.undetermined == brute.undetermined,
            "undetermined cells other than the brute force's");
    return 0;
  }
  check(report.count.solutions == count_by_blocking(p, kCap + 1),
        "a count other than the ordered search's with blocking clauses");
  if (report.count.solutions < 2) return 0;
  // A cell is undetermined exactly when the ordered search finds a solution
  // with it the other way than in the greatest one.
  akari::Engine engine;
  check(engine.load(p.width, p.height, p.stride, p.cells.data()), "memory");
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(p.cells.size()); ++i) {
    if (!p.is_open(i)) continue;
    const auto at = static_cast<std::size_t>(i);
    const akari::Literal other =
        report.count.greatest[at] ? akari::no_light_on(i) : akari::light_on(i);
    const akari::Outcome outcome = engine.solve(&other, 1);
    check(outcome != akari::Outcome::kOutOfMemory, "memory");
    check((outcome == akari::Outcome::kSolved) == report.undetermined[at],
          "undetermined cells other than the ordered search's under assumptions");
  }
  return 0;
}
