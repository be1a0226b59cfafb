// Decisions: the first free open cell in row-major order, a light first.
//
// That order is what makes the answer exact. Let M be the greatest solution,
// and S the first complete assignment without conflict that the search
// reaches (a solution: a rule that a write breaks is found when that write
// is propagated). Every literal of S is a decision, or settled at level 0
// from the puzzle alone (given, or by the lookahead), or forced by a rule
// of the puzzle or a learned clause (which every solution satisfies) from
// literals written before it. Those are in S too: a literal's level is
// never below theirs, and backtracking removes exactly the literals above
// a level. Take the earliest-written literal of S that disagrees with M. It
// is not settled from the puzzle, nor forced, since what forced it agrees
// with M and M satisfies the rule or clause. So it is a decision: a light
// on a cell i where M has none. When it was made, every cell before i was
// set, by literals of lower levels that are in S and written earlier, so as
// in M; then S is greater than M, which is impossible. Hence S = M, and
// when the search ends without one, no solution exists. The argument asks
// nothing of where the search goes back to after a conflict, nor of how much
// the lookahead settled first.
//
// After a conflict the search goes back one level, not to the learned
// clause's second-highest level, and asserts the clause's literal at that
// lower level, above the levels that stay (chronological backtracking,
// Nadel and Ryvchin, SAT 2018). The levels in between hold decisions on the
// first free cells and their writes, often long runs of them; a backjump
// would throw them away only to make the same decisions again, since the
// order never changes (on a 400x400 lattice of walls, 120 k decisions for
// 894 conflicts; going back one level, 2.2 k). What the asserted literal
// forces is written at the current level, above its own: sound, only undone
// sooner than it need be. Restarts would keep the argument too, but the
// fixed order makes them useless.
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
      const std::int32_t top = s.conflict_level();
      if (top == 0) {
        s.unsolvable = true;
        return Outcome::kNoSolution;
      }
      if (!s.prepare_learning()) return Outcome::kOutOfMemory;
      // A conflict among earlier levels' writes is analysed at its own level.
      s.backtrack(top);
      const std::int32_t back = s.analyse();
      const std::int32_t glue = s.glue();
      s.backtrack(top - 1);
      s.check_counts();
      ++s.counts.learned;
      if (s.learned_size == 1) {
        s.assign_at(s.learned[0], kGiven, 0, 0);
        continue;
      }
      if (s.live_clauses >= s.clause_limit) {
        s.reduce_clauses();
        s.clause_limit += s.clause_limit / 8 + 1;
      }
      const std::int64_t offset = s.store_learned(glue);
      if (offset < 0) return Outcome::kOutOfMemory;
      s.assign_at(s.learned[0], kClause, static_cast<std::int32_t>(offset), back);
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
