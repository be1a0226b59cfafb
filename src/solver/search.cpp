// Decisions: the first free open cell in row-major order, a light first.
//
// That order is what makes the answer exact. Let M be the greatest solution.
// While every decision agrees with M, so does every propagated or learned
// literal, since they only remove assignments that extend to no solution. A
// decision is only made on the first free cell i, so every cell before i is
// set as in M; if M has no light at i, no solution extends the trail with a
// light at i (it would be greater than M), and the search is bound to learn
// so. So the first complete assignment reached is M. Backjumps and learned
// clauses keep this; so would restarts, which the fixed order makes useless.
#include "solver/search.h"

#include <cassert>

#include "solver/counters.h"
#include "solver/engine.h"
#include "solver/engine_state.h"

namespace akari {

using namespace engine;

Outcome Engine::solve(const Literal* assumptions, std::size_t count) {
  EngineState& s = *state_;
  s.backtrack(0);
  if (s.unsolvable) return Outcome::kNoSolution;
  for (;;) {
    const bool consistent = s.propagate();
    s.check_counts();
    if (!consistent) {
      ++s.counts.conflicts;
      std::int32_t top = 0;
      for (std::int32_t k = 0; k < s.conflict_size; ++k)
        if (s.level[cell_of(s.conflict[k])] > top) top = s.level[cell_of(s.conflict[k])];
      if (top == 0) {
        s.unsolvable = true;
        return Outcome::kNoSolution;
      }
      if (!s.prepare_learning()) return Outcome::kOutOfMemory;
      // A conflict among earlier levels' writes is analysed at its own level.
      s.backtrack(top);
      const std::int32_t back = s.analyse();
      const std::int32_t glue = s.glue();
      s.backtrack(back);
      s.check_counts();
      ++s.counts.learned;
      if (s.learned_size == 1) {
        s.assign(s.learned[0], kGiven, 0);
        continue;
      }
      if (s.live_clauses >= s.clause_limit) {
        s.reduce_clauses();
        s.clause_limit += s.clause_limit / 8 + 1;
      }
      const std::int64_t offset = s.store_learned(glue);
      if (offset < 0) return Outcome::kOutOfMemory;
      s.assign(s.learned[0], kClause, static_cast<std::int32_t>(offset));
      continue;
    }
    if (static_cast<std::size_t>(s.current_level) < count) {
      const Literal assumption = assumptions[s.current_level];
      assert(s.open(cell_of(assumption)));
      const int v = s.literal_value(assumption);
      if (v == -1) return Outcome::kNoSolution;
      s.new_level();
      ++s.counts.decisions;
      if (v == 0) s.assign(assumption, kDecision, 0);
      continue;
    }
    std::int32_t& next = s.next_decision;
    while (next < s.size && (!s.open(next) || s.value[next] != 0)) ++next;
    if (next == s.size) {
      return Outcome::kSolved;
    }
    s.new_level();
    ++s.counts.decisions;
    s.assign(light_on(next), kDecision, 0);
  }
}

bool Engine::light_at(std::int32_t index) const { return state_->value[index] == 1; }

void Engine::write_solution(CellCode* result) const {
  const EngineState& s = *state_;
  for (std::int32_t i = 0; i < s.size; ++i)
    result[i] = !s.open(i) ? s.board[i] : s.value[i] == 1 ? LIGHT : LIT;
}

Outcome search_solution(Engine& engine, const Board& board, CellCode* result) {
  if (!engine.loaded() && !engine.load(board.width, board.height, board.stride, board.cells))
    return Outcome::kOutOfMemory;
  const EngineCounts before = engine.counts();
  const Outcome outcome = engine.solve();
  counters::engine_search(before, engine.counts());
  if (outcome == Outcome::kSolved) engine.write_solution(result);
  return outcome;
}

Outcome search_solution(const Board& board, CellCode* result) {
  Engine engine;
  return search_solution(engine, board, result);
}

}  // namespace akari
