// The deduction stage on the engine: one-cell lookahead until nothing more
// is settled or, with a budget, until the budget is spent; and the settled
// board written back.
#include <algorithm>

#include "board/board_memory.h"
#include "solver/engine.h"
#include "solver/engine_state.h"

namespace akari {

using namespace engine;

bool Engine::settle_by_lookahead(LookaheadBudget budget) {
  EngineState& s = *state_;
  s.backtrack(0);
  if (s.unsolvable) return false;
  // Work spent, counted as LookaheadBudget says, and what it may come to.
  const bool bounded = budget.per_cell >= 0;
  const std::int64_t propagations_before = s.counts.propagations;
  std::int64_t visits = 0, settled = 0;
  auto spent = [&] { return s.counts.propagations - propagations_before + visits; };
  // held[literal] == stamp: the literal is known to hold (propagates without
  // conflict) on the board as it stands, because a guess that held implied
  // it; propagation is monotone, so it need not be tried itself. The stamp
  // moves on with every settlement; 16 bits keep the block small, and when
  // they run out every mark is cleared (in debug builds after a few, so that
  // the tests go through it often). Without this block every guess is simply
  // tried.
  using Stamp = std::uint16_t;
#ifdef NDEBUG
  constexpr Stamp kNever = 0xFFFF;
#else
  constexpr Stamp kNever = 5;
#endif
  const auto literals = 2 * static_cast<std::size_t>(s.size);
  auto* held = static_cast<Stamp*>(allocate_block(literals * sizeof(Stamp)));
  if (held != nullptr) std::fill(held, held + literals, kNever);
  Stamp stamp = 0;
  // Row-major, round and round, until a whole round settles nothing: a cell
  // tried after the last settlement was tried on the final board already.
  for (std::int32_t cell = 0, unchanged = 0; unchanged < s.size;
       cell = cell + 1 == s.size ? 0 : cell + 1) {
    ++unchanged;
    ++visits;
    if (!s.open(cell) || s.value[cell] != 0) continue;
    if (bounded && spent() > budget.per_cell * s.size + budget.per_settled * settled) break;
    for (const Literal guess : {light_on(cell), no_light_on(cell)}) {
      if (held != nullptr && held[guess] == stamp) continue;
      ++s.counts.lookaheads;
      ++visits;
      s.new_level();
      s.assign(guess, kDecision, 0);
      const bool holds = s.propagate();
      s.check_counts();
      if (holds && held != nullptr)
        for (std::int32_t t = s.level_start[1]; t < s.trail_size; ++t) {
          const std::int32_t implied = s.trail[t];
          held[s.value[implied] == 1 ? light_on(implied) : no_light_on(implied)] = stamp;
        }
      s.backtrack(0);
      if (holds) continue;
      s.assign(negation(guess), kGiven, 0);
      if (++stamp == kNever) {
        stamp = 0;
        if (held != nullptr) std::fill(held, held + literals, kNever);
      }
      if (!s.propagate()) {
        s.unsolvable = true;
        release_block(held);
        return false;
      }
      unchanged = 0;
      ++settled;
      break;
    }
  }
  release_block(held);
  return true;
}

void Engine::write_settled(CellCode* cells) const {
  const EngineState& s = *state_;
  for (std::int32_t i = 0; i < s.size; ++i) {
    if (!s.open(i)) continue;
    const bool lit = s.run_lights[s.row_run[i]] + s.run_lights[s.column_run[i]] > 0;
    cells[i] = s.value[i] == 1 ? LIGHT : s.value[i] == 0 ? UNDECIDED : lit ? LIT : NO_LIGHT;
  }
}

}  // namespace akari
