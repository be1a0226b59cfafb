// The walkthrough: the reasoner's steps of tiers 1-4 while there are any,
// then guesses checked by the solver.
#include "explain/explain.h"

#include <algorithm>
#include <utility>

#include "explain/completion.h"
#include "explain/reasoner.h"

namespace akari::explain {

const char* rule_name(Rule rule) {
  switch (rule) {
    case Rule::kNumberSatisfied:
      return "number-satisfied";
    case Rule::kNumberNeedsAll:
      return "number-needs-all";
    case Rule::kOnlyOneSource:
      return "only-one-source";
    case Rule::kOneSpare:
      return "one-spare";
    case Rule::kDiagonalPair:
      return "diagonal-pair";
    case Rule::kLightWouldStarveNumber:
      return "light-would-starve-number";
    case Rule::kLightWouldDarkenCell:
      return "light-would-darken-cell";
    case Rule::kTrial:
      return "trial";
    case Rule::kNestedTrial:
      return "nested-trial";
    case Rule::kGuess:
      return "guess";
  }
  return "guess";
}

Tier rule_tier(Rule rule) {
  switch (rule) {
    case Rule::kNumberSatisfied:
    case Rule::kNumberNeedsAll:
    case Rule::kOnlyOneSource:
      return Tier::kBasic;
    case Rule::kOneSpare:
    case Rule::kDiagonalPair:
    case Rule::kLightWouldStarveNumber:
    case Rule::kLightWouldDarkenCell:
      return Tier::kPattern;
    case Rule::kTrial:
      return Tier::kTrial;
    case Rule::kNestedTrial:
      return Tier::kNested;
    case Rule::kGuess:
      return Tier::kGuess;
  }
  return Tier::kGuess;
}

const char* tier_name(Tier tier) {
  switch (tier) {
    case Tier::kBasic:
      return "basic";
    case Tier::kPattern:
      return "pattern";
    case Tier::kTrial:
      return "trial";
    case Tier::kNested:
      return "nested";
    case Tier::kGuess:
      return "guess";
  }
  return "guess";
}

const char* fault_name(Fault fault) {
  switch (fault) {
    case Fault::kLightsSeeEachOther:
      return "lights-see-each-other";
    case Fault::kNumberOverfull:
      return "number-overfull";
    case Fault::kNumberStarved:
      return "number-starved";
    case Fault::kCellUnlit:
      return "cell-unlit";
    case Fault::kNoCompletion:
      return "no-completion";
  }
  return "no-completion";
}

const char* outcome_name(Outcome outcome) {
  switch (outcome) {
    case Outcome::kSolved:
      return "solved";
    case Outcome::kNoSolution:
      return "no-solution";
    case Outcome::kSeveralSolutions:
      return "several-solutions";
    case Outcome::kStuck:
      return "stuck";
    case Outcome::kStepLimit:
      return "step-limit";
    case Outcome::kOutOfMemory:
      return "out-of-memory";
  }
  return "stuck";
}

namespace {

// Ends the walkthrough where reasoning stops: a guess needs a completion of
// the board, and the other value at the guessed cell must have none.
// Returns false when the walkthrough ends here, with `out.outcome` set.
bool guess(std::int32_t width, std::int32_t height, detail::Reasoner& reasoner,
           std::vector<CellCode>& solution, Walkthrough& out) {
  using detail::Completion;
  if (solution.empty()) {
    switch (detail::complete(width, height, reasoner.board(), solution)) {
      case Completion::kFound:
        break;
      case Completion::kNone:
        solution.clear();
        out.outcome = Outcome::kNoSolution;
        out.conflict = Conflict{};
        return false;
      case Completion::kOutOfMemory:
        solution.clear();
        out.outcome = Outcome::kOutOfMemory;
        return false;
    }
  }
  // Every step since is true of every completion, so `solution` still
  // completes the board.
  const std::int32_t cell = reasoner.first_free();
  const bool light = solution[static_cast<std::size_t>(cell)] == LIGHT;
  std::vector<CellCode> other = reasoner.board();
  if (light)
    other[static_cast<std::size_t>(cell)] = NO_LIGHT;
  else
    place_light(width + 2, other.data(), cell);
  std::vector<CellCode> scratch;
  switch (detail::complete(width, height, other, scratch)) {
    case Completion::kFound:
      out.outcome = Outcome::kSeveralSolutions;
      out.undetermined = reasoner.cell_of(cell);
      return false;
    case Completion::kOutOfMemory:
      out.outcome = Outcome::kOutOfMemory;
      return false;
    case Completion::kNone:
      break;
  }
  out.steps.push_back(reasoner.guess(cell, light));
  return true;
}

}  // namespace

Walkthrough explain(std::int32_t width, std::int32_t height, const std::vector<CellCode>& position,
                    const ExplainOptions& options) {
  Walkthrough out;
  detail::Reasoner reasoner(width, height, position, options.nested_budget);
  if (!reasoner.start(out.conflict)) {
    out.outcome = Outcome::kNoSolution;
    return out;
  }
  const Tier reasoning = std::min(options.max_tier, Tier::kNested);
  std::vector<CellCode> solution;
  for (bool going = true; going;) {
    if (options.max_steps > 0 && static_cast<std::int64_t>(out.steps.size()) >= options.max_steps) {
      // Only a finished or a broken board is told apart from one with steps to go.
      const auto at_limit = reasoner.check(out.conflict);
      out.outcome = at_limit == detail::Reasoner::Next::kSolved   ? Outcome::kSolved
                    : at_limit == detail::Reasoner::Next::kBroken ? Outcome::kNoSolution
                                                                  : Outcome::kStepLimit;
      break;
    }
    Step step;
    switch (reasoner.next(reasoning, step, out.conflict)) {
      case detail::Reasoner::Next::kStep:
        out.steps.push_back(std::move(step));
        break;
      case detail::Reasoner::Next::kBroken:
        out.outcome = Outcome::kNoSolution;
        going = false;
        break;
      case detail::Reasoner::Next::kSolved:
        out.outcome = Outcome::kSolved;
        going = false;
        break;
      case detail::Reasoner::Next::kNone:
        if (options.max_tier < Tier::kGuess) {
          out.outcome = Outcome::kStuck;
          going = false;
        } else {
          going = guess(width, height, reasoner, solution, out);
        }
        break;
    }
  }
  for (const Step& s : out.steps) {
    const auto t = static_cast<std::int32_t>(s.tier);
    ++out.difficulty.steps_per_tier[static_cast<std::size_t>(t - 1)];
    out.difficulty.tier = std::max(out.difficulty.tier, t);
  }
  return out;
}

}  // namespace akari::explain
