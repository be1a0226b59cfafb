// Loading a board into the engine: its memory, carved out of one block (and
// a second one for conflict analysis, taken when first needed), the runs
// numbered, the counts set and the board's own cells assigned.
#include <algorithm>
#include <cstring>
#include <new>

#include "board/board_memory.h"
#include "solver/engine.h"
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

const EngineCounts& Engine::counts() const { return state_->counts; }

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

}  // namespace akari
