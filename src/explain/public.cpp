// akari/explain.h over the explainer and its report.
#include <new>

#include "akari/explain.h"
#include "explain/explain.h"
#include "explain/report.h"
#include "puzzle/puzzle.h"

namespace akari {

bool explain_puzzle(const Puzzle& puzzle, Explanation& out) {
  try {
    Puzzle plain = puzzle;
    plain.marks.clear();
    const FramedBoard board = frame(plain);
    const explain::Walkthrough w = explain::explain(board.width, board.height, board.cells);
    if (w.outcome == explain::Outcome::kOutOfMemory) return false;
    out = Explanation{};
    const auto place = [](explain::Cell c) { return Place{c.row, c.column}; };
    for (const explain::Step& s : w.steps) {
      ExplainedStep step;
      step.rule = explain::rule_name(s.rule);
      step.tier = static_cast<Tier>(s.tier);
      for (const explain::Settled& c : s.cells)
        (c.light ? step.lights : step.none).push_back(place(c.cell));
      for (const explain::Cell& c : s.because) step.because.push_back(place(c));
      step.text = explain::step_text(s, board.width, board.cells);
      out.steps.push_back(std::move(step));
    }
    out.outcome = explain::outcome_name(w.outcome);
    out.end = explain::ending_text(w, board.width, board.cells);
    out.tier = w.difficulty.tier;
    out.steps_per_tier = w.difficulty.steps_per_tier;
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace akari
