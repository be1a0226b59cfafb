// The engine's state and the two moves on it, assign and undo. Shared by the
// engine's phases, a file each: load.cpp (memory and loading), propagate.cpp,
// analyse.cpp (conflict analysis), clauses.cpp (the clause store and its
// reduction), search.cpp (decisions), lookahead.cpp (the deduction stage)
// and debug_check.cpp.
//
// Layout of one load: a heap block that holds this state, then
// per cell (board index, frame included):
//   value        int8   0 free, 1 light, -1 no light
//   why          int8   Why of the write
//   wall_lights  int8   numbered walls: lights among the four neighbours
//   wall_free    int8   numbered walls: free open cells among them
//   level, position, reason, row_run, column_run   int32
// per run (row runs first, then column runs):
//   run_first, run_length, run_lights, run_free   int32
// and per open cell: the conflict, the trail and the levels' starts.
// Conflict analysis and learned clauses take a second block when first
// needed (prepare_learning): per cell `seen` (int8, the analysis's mark)
// and `learned`; per literal `watch` (int32, first watch of the clauses
// watching it). The clauses themselves live in the arena.
// The step of a row run is 1, of a column run `stride`.
#pragma once

#ifdef AKARI_PLAIN_SOLVER
#error "the plain solver stands apart from the engine and includes none of it"
#endif

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "board/board.h"
#include "solver/engine.h"

namespace akari::engine {

// Why a cell was written. The reason's source tells which cell or clause.
enum Why : std::int8_t {
  kGiven,      // level 0: from the board, or a learned unit
  kDecision,   // a decision or an assumption
  kRun,        // the light at source shares a run with it: no light
  kCover,      // it is the last free cell that can light cell source: light
  kWallFalse,  // numbered wall source, from its neighbours without light
  kWallLight,  // numbered wall source, from its neighbours with light
  kClause,     // learned clause at arena offset source
};

// A learned clause in the arena: size, glue (its number of distinct levels
// when learned), the next watch after each of its two watched literals
// (literals[0] and literals[1]), then the literals.
inline constexpr std::int32_t kClauseSize = 0;
inline constexpr std::int32_t kClauseGlue = 1;
inline constexpr std::int32_t kClauseNext = 2;  // two words
inline constexpr std::int32_t kClauseLiterals = 4;
// A watch names a clause and which of its two watched literals: 2 * offset + w.
inline constexpr std::int32_t kNoWatch = -1;

}  // namespace akari::engine

namespace akari {

struct EngineState {
  std::int32_t width = 0, height = 0, stride = 0, size = 0;
  const CellCode* board = nullptr;

  std::int8_t* value = nullptr;
  std::int8_t* why = nullptr;
  std::int8_t* seen = nullptr;
  std::int8_t* wall_lights = nullptr;
  std::int8_t* wall_free = nullptr;
  std::int32_t* level = nullptr;
  std::int32_t* position = nullptr;
  std::int32_t* reason = nullptr;
  std::int32_t* row_run = nullptr;
  std::int32_t* column_run = nullptr;
  std::int32_t* trail = nullptr;
  std::int32_t* level_start = nullptr;  // trail index where each level begins (two per open cell:
                                        // assumptions may add levels)
  std::int32_t* watch = nullptr;        // per literal; see prepare_learning
  std::int32_t* run_first = nullptr;
  std::int32_t* run_length = nullptr;
  std::int32_t* run_lights = nullptr;
  std::int32_t* run_free = nullptr;
  std::int32_t row_runs = 0, runs = 0;
  std::int32_t open_cells = 0;

  std::int32_t trail_size = 0;
  std::int32_t propagated = 0;  // trail index of the next write to propagate
  std::int32_t current_level = 0;
  std::int32_t next_decision = 0;  // no free open cell before this index
  bool unsolvable = false;         // a conflict at level 0: no solution at all

  // Learned clauses (see engine::kClause*).
  std::int32_t* arena = nullptr;
  std::size_t arena_used = 0, arena_capacity = 0;
  std::int64_t live_clauses = 0, clause_limit = 0;

  // Scratch lists, each at most one literal per cell plus a few: the conflict
  // (true literals that cannot all hold) and the clause being learned.
  Literal* conflict = nullptr;
  std::int32_t conflict_size = 0;
  Literal* learned = nullptr;
  std::int32_t learned_size = 0;

  EngineCounts counts;

  std::int32_t run_step(std::int32_t run) const { return run < row_runs ? 1 : stride; }
  bool open(std::int32_t index) const { return board[index] >= LIGHT; }
  bool numbered(std::int32_t index) const { return board[index] <= CLUE_4; }

  // The value of a literal: 1 true, -1 false, 0 free.
  int literal_value(Literal literal) const {
    const int v = value[cell_of(literal)];
    return is_light(literal) ? v : -v;
  }

  void assign(Literal literal, engine::Why cause, std::int32_t source) {
    assign_at(literal, cause, source, current_level);
  }

  // The same at level `at`, which is at most the current level and at least
  // that of every write the literal rests on: a learned literal asserted
  // under the levels that stay (see search.cpp).
  void assign_at(Literal literal, engine::Why cause, std::int32_t source, std::int32_t at) {
    const std::int32_t cell = cell_of(literal);
    const bool light = is_light(literal);
    value[cell] = light ? 1 : -1;
    why[cell] = cause;
    reason[cell] = source;
    level[cell] = at;
    position[cell] = trail_size;
    trail[trail_size++] = cell;
    if (trail_size > counts.peak_trail) counts.peak_trail = trail_size;
    const std::int32_t a = row_run[cell], b = column_run[cell];
    --run_free[a];
    --run_free[b];
    if (light) {
      ++run_lights[a];
      ++run_lights[b];
    }
    for (const std::int32_t n : {cell - stride, cell + 1, cell + stride, cell - 1}) {
      if (!numbered(n)) continue;
      --wall_free[n];
      if (light) ++wall_lights[n];
    }
  }

  // Undoes every write above `target` level. A write of that level or lower
  // that stands above the level's start (asserted there after a conflict)
  // stays, moved down in its order, and is propagated again, since what it
  // forced may have been undone. Every write rests on writes of its own level
  // or lower made before it, so whatever stays has its reasons below it.
  // Never inlined: it runs once per lookahead guess or backjump, and its
  // inlined copies tripled the code that a small board's single cold run has
  // to fetch.
  [[gnu::noinline]] void backtrack(std::int32_t target) {
    if (current_level <= target) return;
    const std::int32_t keep = level_start[target + 1];
    std::int32_t kept = keep;
    for (std::int32_t t = keep; t < trail_size; ++t) {
      const std::int32_t cell = trail[t];
      if (level[cell] <= target) {
        trail[kept] = cell;
        position[cell] = kept++;
        continue;
      }
      const bool light = value[cell] == 1;
      value[cell] = 0;
      const std::int32_t a = row_run[cell], b = column_run[cell];
      ++run_free[a];
      ++run_free[b];
      if (light) {
        --run_lights[a];
        --run_lights[b];
      }
      for (const std::int32_t n : {cell - stride, cell + 1, cell + stride, cell - 1}) {
        if (!numbered(n)) continue;
        ++wall_free[n];
        if (light) --wall_lights[n];
      }
      if (cell < next_decision) next_decision = cell;
    }
    trail_size = kept;
    if (propagated > keep) propagated = keep;
    current_level = target;
  }

  void new_level() {
    ++current_level;
    level_start[current_level] = trail_size;
  }

  // Propagates every write not yet propagated. Returns false on a conflict,
  // which is then in `conflict`.
  bool propagate();

  // Judges every numbered wall and every open cell once, as propagate()
  // judges those a write concerns; then propagates. For a freshly loaded
  // board, whose cells no write has concerned yet. False on a conflict.
  bool settle_all();

  // The highest level among the literals of `conflict`: after chronological
  // backtracking it may lie below the current level; 0 means no solution.
  std::int32_t conflict_level() const {
    std::int32_t top = 0;
    for (std::int32_t k = 0; k < conflict_size; ++k)
      top = std::max(top, level[cell_of(conflict[k])]);
    return top;
  }

  // Learns a clause from `conflict` (whose highest level is the current one)
  // into `learned`, asserting literal first; returns the level to go back to.
  std::int32_t analyse();
  // The number of distinct levels among the literals of `learned`.
  std::int32_t glue() const;

  // Takes the memory of conflict analysis and learned clauses: `watch`,
  // `learned` and `seen`, in a block of their own (`learning_block`). Until
  // then they are null, and no clause is watched. False when the heap
  // refuses; true at once when they are there.
  bool prepare_learning();
  void* learning_block = nullptr;

  // Stores `learned` (two literals or more) and watches its first two.
  // Returns the clause's arena offset, or -1 when the heap refuses.
  std::int64_t store_learned(std::int32_t glue);

  // Debug builds: recomputes every run's and numbered wall's counts from the
  // cell values and aborts when they differ from the kept ones. Boards of
  // more than kCheckedCells cells are skipped, so that the debug suite stays
  // quick. Release builds do nothing, and the call costs nothing.
  static constexpr std::int32_t kCheckedCells = 4096;
#ifdef NDEBUG
  void check_counts() const {}
#else
  void check_counts() const;
#endif

  // Rebuilds the watch lists from the arena.
  void rebuild_watches();
  // Deletes about half of the learned clauses that no write rests on.
  void reduce_clauses();
};

}  // namespace akari
