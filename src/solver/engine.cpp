// Loading a board into the engine, and the store of learned clauses.
#include "solver/engine.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>

#include "board/board_memory.h"
#include "solver/engine_state.h"

namespace akari {

using namespace engine;

namespace {

// Carves typed arrays out of one block: first a pass that only adds up the
// sizes, then one that hands out the pointers.
class Carver {
 public:
  explicit Carver(char* base) : base_(base) {}
  template <class T>
  void take(T*& array, std::size_t count) {
    offset_ = (offset_ + alignof(T) - 1) / alignof(T) * alignof(T);
    array = base_ == nullptr ? nullptr : reinterpret_cast<T*>(base_ + offset_);
    offset_ += count * sizeof(T);
  }
  std::size_t bytes() const { return offset_; }

 private:
  char* base_;
  std::size_t offset_ = 0;
};

// The state itself comes first, then the arrays that loading and propagation
// touch. What only conflict analysis and learned clauses need is a second
// block (carve_learning), taken at the first conflict to analyse, so that a
// board solved without one never brings those pages in.
void carve(EngineState& s, char* base, std::size_t& bytes) {
  const auto cells = static_cast<std::size_t>(s.size);
  const auto open = static_cast<std::size_t>(s.open_cells);
  const auto runs = static_cast<std::size_t>(s.runs);
  Carver c(base);
  EngineState* state = nullptr;
  c.take(state, 1);
  c.take(s.value, cells);
  c.take(s.why, cells);
  c.take(s.wall_lights, cells);
  c.take(s.wall_free, cells);
  c.take(s.row_run, cells);
  c.take(s.column_run, cells);
  c.take(s.level, cells);
  c.take(s.position, cells);
  c.take(s.reason, cells);
  c.take(s.run_first, runs);
  c.take(s.run_length, runs);
  c.take(s.run_lights, runs);
  c.take(s.run_free, runs);
  c.take(s.conflict, open + 8);
  c.take(s.trail, open);
  // A level per decision and per assumption, each on an open cell.
  c.take(s.level_start, 2 * open + 2);
  bytes = c.bytes();
}

void carve_learning(EngineState& s, char* base, std::size_t& bytes) {
  const auto cells = static_cast<std::size_t>(s.size);
  Carver c(base);
  c.take(s.watch, 2 * cells);
  c.take(s.learned, cells + 8);
  c.take(s.seen, cells);
  bytes = c.bytes();
}

// Numbers the runs: row runs in row-major order of their first cell, then
// column runs likewise; counts the open cells. With `fill`, also writes the
// per-cell run numbers and the runs' first cells and lengths.
std::int32_t number_runs(EngineState& s, bool fill) {
  std::int32_t runs = 0;
  s.open_cells = 0;
  for (std::int32_t r = 1; r <= s.height; ++r)
    for (std::int32_t c = 1; c <= s.width; ++c) {
      const std::int32_t i = r * s.stride + c;
      if (!s.open(i)) continue;
      ++s.open_cells;
      if (!s.open(i - 1)) {
        if (fill) {
          s.run_first[runs] = i;
          s.run_length[runs] = 0;
        }
        ++runs;
      }
      if (fill) {
        s.row_run[i] = runs - 1;
        ++s.run_length[runs - 1];
      }
    }
  if (fill) s.row_runs = runs;
  for (std::int32_t r = 1; r <= s.height; ++r)
    for (std::int32_t c = 1; c <= s.width; ++c) {
      const std::int32_t i = r * s.stride + c;
      if (!s.open(i) || s.open(i - s.stride)) continue;
      std::int32_t length = 0;
      for (std::int32_t j = i; s.open(j); j += s.stride) {
        if (fill) s.column_run[j] = runs;
        ++length;
      }
      if (fill) {
        s.run_first[runs] = i;
        s.run_length[runs] = length;
      }
      ++runs;
    }
  return runs;
}

// The state lives at the start of its own block.
void release_state(EngineState* s) {
  if (s == nullptr) return;
  release_block(s->arena);
  release_block(s->learning_block);
  s->~EngineState();
  release_block(s);
}

}  // namespace

Engine::~Engine() { release_state(state_); }

void Engine::unload() {
  release_state(state_);
  state_ = nullptr;
}

bool Engine::load(std::int32_t width, std::int32_t height, std::int32_t stride,
                  const CellCode* cells) {
  unload();
  EngineState shape;
  shape.width = width;
  shape.height = height;
  shape.stride = stride;
  shape.size = stride * (height + 2);
  shape.board = cells;
  shape.runs = number_runs(shape, false);
  std::size_t bytes = 0;
  carve(shape, nullptr, bytes);
  void* block = allocate_block(bytes);
  if (block == nullptr) return false;
  auto* s = new (block) EngineState(shape);
  carve(*s, static_cast<char*>(block), bytes);
  // Only what is read before it is written starts at zero; the rest (trail,
  // levels, reasons, the conflict) is left untouched, so that its pages cost
  // nothing until the search gets there.
  const auto cells_size = static_cast<std::size_t>(s->size);
  for (std::int8_t* bytes_per_cell : {s->value, s->wall_lights, s->wall_free})
    std::memset(bytes_per_cell, 0, cells_size);
  std::fill(s->row_run, s->row_run + s->size, -1);
  std::fill(s->column_run, s->column_run + s->size, -1);
  number_runs(*s, true);
  for (std::int32_t run = 0; run < s->runs; ++run) {
    s->run_free[run] = s->run_length[run];
    s->run_lights[run] = 0;
  }
  for (std::int32_t i = 0; i < s->size; ++i) {
    if (!s->open(i)) continue;
    for (const std::int32_t n : {i - stride, i + 1, i + stride, i - 1})
      if (s->numbered(n)) ++s->wall_free[n];
  }
  s->next_decision = 0;
  s->clause_limit = 2000 + s->size / 4;
  state_ = s;

  // The board's own decisions, at level 0.
  for (std::int32_t i = 0; i < s->size; ++i) {
    if (!s->open(i) || cells[i] == UNDECIDED) continue;
    s->assign(cells[i] == LIGHT ? light_on(i) : no_light_on(i), kGiven, 0);
  }
  s->unsolvable = !s->propagate() || !s->settle_all();
  return true;
}

bool Engine::add_clause(const Literal* literals, std::size_t count) {
  EngineState& s = *state_;
  s.backtrack(0);
  if (s.unsolvable) return true;
  if (!s.prepare_learning()) return false;
  s.learned_size = 0;
  for (std::size_t k = 0; k < count; ++k) {
    assert(s.open(cell_of(literals[k])));
    const int v = s.literal_value(literals[k]);
    if (v == 1) return true;  // already satisfied for good
    if (v == -1) continue;    // false for good
    if (std::find(s.learned, s.learned + s.learned_size, literals[k]) != s.learned + s.learned_size)
      continue;
    if (std::find(s.learned, s.learned + s.learned_size, negation(literals[k])) !=
        s.learned + s.learned_size)
      return true;  // a tautology
    s.learned[s.learned_size++] = literals[k];
  }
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

bool Engine::light_at(std::int32_t index) const { return state_->value[index] == 1; }

void Engine::write_solution(CellCode* result) const {
  const EngineState& s = *state_;
  for (std::int32_t i = 0; i < s.size; ++i)
    result[i] = !s.open(i) ? s.board[i] : s.value[i] == 1 ? LIGHT : LIT;
}

const EngineCounts& Engine::counts() const { return state_->counts; }

void Engine::set_learned_limit(std::int64_t clauses) { state_->clause_limit = clauses; }

bool Engine::settle_by_lookahead() {
  EngineState& s = *state_;
  s.backtrack(0);
  if (s.unsolvable) return false;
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
    if (!s.open(cell) || s.value[cell] != 0) continue;
    for (const Literal guess : {light_on(cell), no_light_on(cell)}) {
      if (held != nullptr && held[guess] == stamp) continue;
      ++s.counts.lookaheads;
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

bool EngineState::prepare_learning() {
  if (learning_block != nullptr) return true;
  std::size_t bytes = 0;
  carve_learning(*this, nullptr, bytes);
  learning_block = allocate_block(bytes);
  if (learning_block == nullptr) return false;
  carve_learning(*this, static_cast<char*>(learning_block), bytes);
  std::fill(watch, watch + 2 * static_cast<std::size_t>(size), kNoWatch);
  std::memset(seen, 0, static_cast<std::size_t>(size));
  return true;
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

void EngineState::check_counts() const {
#ifndef NDEBUG
  if (size > kCheckedCells) return;
  for (std::int32_t run = 0; run < runs; ++run) {
    std::int32_t lights = 0, free = 0;
    const std::int32_t step = run_step(run);
    for (std::int32_t k = 0, cell = run_first[run]; k < run_length[run]; ++k, cell += step) {
      lights += value[cell] == 1 ? 1 : 0;
      free += value[cell] == 0 ? 1 : 0;
    }
    assert(lights == run_lights[run] && free == run_free[run]);
  }
  for (std::int32_t i = 0; i < size; ++i) {
    if (!numbered(i)) continue;
    std::int32_t lights = 0, free = 0;
    for (const std::int32_t n : {i - stride, i + 1, i + stride, i - 1}) {
      if (!open(n)) continue;
      lights += value[n] == 1 ? 1 : 0;
      free += value[n] == 0 ? 1 : 0;
    }
    assert(lights == wall_lights[i] && free == wall_free[i]);
  }
#endif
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
