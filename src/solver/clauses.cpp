// The store of learned clauses: clauses added from outside, learned ones
// stored and watched, and the reduction that keeps their number bounded.
#include <algorithm>
#include <cassert>
#include <cstring>

#include "board/board_memory.h"
#include "solver/engine.h"
#include "solver/engine_state.h"

namespace akari {

using namespace engine;

bool Engine::add_clause(const Literal* literals, std::size_t count) {
  EngineState& s = *state_;
  s.backtrack(0);
  if (s.unsolvable) return true;
  if (!s.prepare_learning()) return false;
  s.learned_size = 0;
  // The cells of the literals kept are marked in `seen` (conflict analysis
  // leaves it clear), 1 for a light and 2 for none, and cleared again.
  auto clear_marks = [&s] {
    for (std::int32_t k = 0; k < s.learned_size; ++k) s.seen[cell_of(s.learned[k])] = 0;
  };
  for (std::size_t k = 0; k < count; ++k) {
    assert(s.open(cell_of(literals[k])));
    const int v = s.literal_value(literals[k]);
    if (v == 1) {  // already satisfied for good
      clear_marks();
      return true;
    }
    if (v == -1) continue;  // false for good
    const std::int8_t mark = is_light(literals[k]) ? 1 : 2;
    const std::int8_t seen = s.seen[cell_of(literals[k])];
    if (seen == mark) continue;
    if (seen != 0) {  // a tautology
      clear_marks();
      return true;
    }
    s.seen[cell_of(literals[k])] = mark;
    s.learned[s.learned_size++] = literals[k];
  }
  clear_marks();
  if (s.learned_size == 0) {
    s.unsolvable = true;
    return true;
  }
  if (s.learned_size == 1) {
    s.assign(s.learned[0], kGiven, 0);
    if (!s.propagate()) s.unsolvable = true;
    return true;
  }
  // Kept for good: a glue of 0 keeps it out of every reduction.
  return s.store_learned(0) >= 0;
}

std::int64_t EngineState::store_learned(std::int32_t glue) {
  const std::size_t need = kClauseLiterals + static_cast<std::size_t>(learned_size);
  if (arena_used + need > arena_capacity) {
    std::size_t capacity = std::max<std::size_t>(arena_capacity * 2, 1 << 16);
    while (capacity < arena_used + need) capacity *= 2;
    // Watches name clauses by 2 * offset in an int32.
    if (capacity > (std::size_t{1} << 30)) capacity = std::size_t{1} << 30;
    if (arena_used + need > capacity) return -1;
    auto* bigger = static_cast<std::int32_t*>(allocate_block(capacity * sizeof(std::int32_t)));
    if (bigger == nullptr) return -1;
    if (arena_used > 0) std::memcpy(bigger, arena, arena_used * sizeof(std::int32_t));
    release_block(arena);
    arena = bigger;
    arena_capacity = capacity;
  }
  const auto offset = static_cast<std::int32_t>(arena_used);
  std::int32_t* clause = arena + offset;
  clause[kClauseSize] = learned_size;
  clause[kClauseGlue] = glue;
  std::memcpy(clause + kClauseLiterals, learned,
              static_cast<std::size_t>(learned_size) * sizeof(Literal));
  for (std::int32_t w = 0; w < 2; ++w) {
    const Literal watched = clause[kClauseLiterals + w];
    clause[kClauseNext + w] = watch[watched];
    watch[watched] = 2 * offset + w;
  }
  arena_used += need;
  ++live_clauses;
  return offset;
}

void EngineState::rebuild_watches() {
  std::fill(watch, watch + 2 * static_cast<std::size_t>(size), kNoWatch);
  for (std::size_t offset = 0; offset < arena_used;) {
    std::int32_t* clause = arena + offset;
    for (std::int32_t w = 0; w < 2; ++w) {
      const Literal watched = clause[kClauseLiterals + w];
      clause[kClauseNext + w] = watch[watched];
      watch[watched] = 2 * static_cast<std::int32_t>(offset) + w;
    }
    offset += kClauseLiterals + static_cast<std::size_t>(clause[kClauseSize]);
  }
}

void EngineState::reduce_clauses() {
  // A clause is locked while a write rests on it; it can only be the reason
  // of one of its two watched literals' cells.
  auto locked = [&](std::int32_t offset) {
    for (std::int32_t w = 0; w < 2; ++w) {
      const std::int32_t cell = cell_of(arena[offset + kClauseLiterals + w]);
      if (value[cell] != 0 && why[cell] == kClause && reason[cell] == offset) return true;
    }
    return false;
  };
  // Keep the clauses of glue 2 or less and, of the rest, the newer half:
  // the median glue splits what remains.
  std::int64_t candidates = 0;
  std::int64_t by_glue[64] = {};
  for (std::size_t offset = 0; offset < arena_used;) {
    const std::int32_t* clause = arena + offset;
    const std::int32_t glue = clause[kClauseGlue];
    if (glue > 2) {
      ++candidates;
      ++by_glue[std::min(glue, 63)];
    }
    offset += kClauseLiterals + static_cast<std::size_t>(clause[kClauseSize]);
  }
  std::int32_t cut = 63;
  for (std::int64_t kept = 0, g = 3; g < 64; ++g) {
    kept += by_glue[g];
    if (kept >= candidates / 2) {
      cut = static_cast<std::int32_t>(g);
      break;
    }
  }
  std::size_t write = 0;
  for (std::size_t offset = 0; offset < arena_used;) {
    const std::int32_t* clause = arena + offset;
    const std::size_t length = kClauseLiterals + static_cast<std::size_t>(clause[kClauseSize]);
    const std::int32_t glue = clause[kClauseGlue];
    const auto from = static_cast<std::int32_t>(offset);
    const bool keep = glue <= 2 || glue < cut || locked(from);
    if (keep) {
      const auto to = static_cast<std::int32_t>(write);
      for (std::int32_t w = 0; w < 2; ++w) {
        const std::int32_t cell = cell_of(clause[kClauseLiterals + w]);
        if (value[cell] != 0 && why[cell] == kClause && reason[cell] == from) reason[cell] = to;
      }
      std::memmove(arena + write, clause, length * sizeof(std::int32_t));
      write += length;
    } else {
      --live_clauses;
      ++counts.deleted;
    }
    offset += length;
  }
  arena_used = write;
  rebuild_watches();
}

}  // namespace akari
