// Conflict analysis: the first unique implication point.
//
// A conflict is a set of true literals that cannot all hold. Walking the
// trail back from the conflict, each write of the current level is replaced
// by the writes that forced it (its reason, asked for only now) until one
// write of the current level is left: the learned clause says "not all of
// these", and it forces the opposite of that one write at the second-highest
// level in it. Writes of lower levels may stand among the current level's
// (search.cpp asserts learned literals there); the walk passes over them.
#include <algorithm>

#include "solver/engine_state.h"

namespace akari {

using namespace engine;

namespace {

// Calls visit(literal) for each true literal that forced the write on
// `cell`, all of them written before it.
template <class Visit>
void for_each_reason(const EngineState& s, std::int32_t cell, Visit visit) {
  const std::int32_t source = s.reason[cell];
  switch (s.why[cell]) {
    case kGiven:
    case kDecision:
      return;
    case kRun:
      visit(light_on(source));
      return;
    case kCover:
      for (const std::int32_t run : {s.row_run[source], s.column_run[source]}) {
        const std::int32_t step = s.run_step(run);
        std::int32_t z = s.run_first[run];
        for (std::int32_t k = s.run_length[run]; k > 0; --k, z += step)
          if (z != cell) visit(no_light_on(z));
      }
      return;
    case kWallFalse:
    case kWallLight: {
      const std::int8_t wanted = s.why[cell] == kWallLight ? 1 : -1;
      for (const std::int32_t n : {source - s.stride, source + 1, source + s.stride, source - 1})
        if (s.open(n) && s.value[n] == wanted && s.position[n] < s.position[cell])
          visit(wanted == 1 ? light_on(n) : no_light_on(n));
      return;
    }
    case kClause: {
      const std::int32_t* clause = s.arena + source;
      for (std::int32_t k = 0; k < clause[kClauseSize]; ++k) {
        const Literal literal = clause[kClauseLiterals + k];
        if (cell_of(literal) != cell) visit(negation(literal));
      }
      return;
    }
  }
}

Literal true_literal(const EngineState& s, std::int32_t cell) {
  return s.value[cell] == 1 ? light_on(cell) : no_light_on(cell);
}

}  // namespace

std::int32_t EngineState::analyse() {
  learned_size = 1;          // learned[0] is the asserting literal, set at the end
  std::int32_t pending = 0;  // marked writes of the current level not yet walked past
  auto mark = [&](Literal literal) {
    const std::int32_t cell = cell_of(literal);
    if (seen[cell] || level[cell] == 0) return;
    seen[cell] = 1;
    if (level[cell] == current_level)
      ++pending;
    else
      learned[learned_size++] = negation(literal);
  };
  for (std::int32_t k = 0; k < conflict_size; ++k) mark(conflict[k]);

  std::int32_t t = trail_size;
  std::int32_t uip = -1;
  for (;;) {
    do --t;
    while (!seen[trail[t]] || level[trail[t]] != current_level);
    uip = trail[t];
    seen[uip] = 0;
    if (--pending == 0) break;
    for_each_reason(*this, uip, mark);
  }
  learned[0] = negation(true_literal(*this, uip));

  // Drop a literal whose own reasons are all in the clause already (marked
  // 2 to go; it still counts as in the clause for the literals after it,
  // which is sound since reasons always come earlier on the trail).
  for (std::int32_t k = 1; k < learned_size; ++k) {
    const std::int32_t cell = cell_of(learned[k]);
    if (why[cell] == kGiven || why[cell] == kDecision) continue;
    bool implied = true;
    for_each_reason(*this, cell, [&](Literal literal) {
      const std::int32_t c = cell_of(literal);
      if (!seen[c] && level[c] != 0) implied = false;
    });
    if (implied) seen[cell] = 2;
  }
  std::int32_t kept = 1;
  for (std::int32_t k = 1; k < learned_size; ++k) {
    const std::int32_t cell = cell_of(learned[k]);
    if (seen[cell] == 1) learned[kept++] = learned[k];
    seen[cell] = 0;
  }
  learned_size = kept;

  // Watch the literal of the highest remaining level second.
  std::int32_t back = 0;
  for (std::int32_t k = 1; k < learned_size; ++k) {
    if (level[cell_of(learned[k])] > back) {
      back = level[cell_of(learned[k])];
      std::swap(learned[1], learned[k]);
    }
  }
  return back;
}

std::int32_t EngineState::glue() const {
  // Distinct levels among the learned literals; long clauses are simply
  // counted as their length.
  if (learned_size > 32) return learned_size;
  std::int32_t levels[32];
  std::int32_t distinct = 0;
  for (std::int32_t k = 0; k < learned_size; ++k) {
    const std::int32_t l = level[cell_of(learned[k])];
    if (std::find(levels, levels + distinct, l) == levels + distinct) levels[distinct++] = l;
  }
  return distinct;
}

}  // namespace akari
