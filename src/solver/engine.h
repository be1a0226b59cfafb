// The search engine: an exact search over a board with one trail of writes,
// incremental counts and conflict learning.
//
// What it models. Every open cell (code >= 6) is a variable: a light or
// none. The board it is loaded from fixes some of them: LIGHT is a light,
// LIT and NO_LIGHT are none, UNDECIDED is free. The puzzle's three rules are
// its constraints:
//   - a run (a maximal row or column stretch of open cells) holds at most one
//     light;
//   - every open cell has a light in its row run or its column run (the cell
//     itself included);
//   - a numbered wall has exactly its number of lights among its neighbours.
// So LIT is taken as "no light here", and the cell must be lit like any
// other; that is exact for boards whose LIT cells all lie on a light's
// lighting walk, as the deduction rules leave them. Boards that hold codes
// 6-8 from a puzzle file go to the plain search instead (solver/plain/search.h).
//
// The answer. solve() decides the first undecided cell in row-major order,
// always a light first. Propagation and learned clauses only remove
// assignments that extend to no solution, so the first complete assignment
// it reaches is the solution whose lights, read in row-major order with a
// light above none, are greatest: the one the plain depth-first search finds.
//
// State (all indexed by the board's own cell index, frame included):
//
//   value[i]     0 free, 1 light, -1 no light
//   level[i]     decision level of the write, at least that of every write
//                that forced it;  position[i] its trail index
//   reason[i]    why it was written (a decision, the light that lights it, the
//                cell whose last possible source it is, a numbered wall, or
//                a learned clause); explained lazily during conflict analysis
//   trail        every write in order;  level_start[d] where level d begins
//                (a learned literal asserted below the current level stands
//                above it: see search.cpp)
//   run counts   per row run and column run: lights and free cells
//   wall counts  per numbered wall: lights and free cells among its neighbours
//
// Backtracking undoes the writes above a level and their counts, keeping
// those of that level or lower in their order; nothing is copied.
#pragma once

#ifdef AKARI_PLAIN_SOLVER
#error "the plain solver stands apart from the engine and includes none of it"
#endif

#include <cstddef>
#include <cstdint>

#include "board/board.h"
#include "solver/outcome.h"

namespace akari {

// A literal is a cell index and a sign: "a light on cell i" is 2 * i, "no
// light on cell i" is 2 * i + 1.
using Literal = std::int32_t;
inline constexpr Literal light_on(std::int32_t index) { return 2 * index; }
inline constexpr Literal no_light_on(std::int32_t index) { return 2 * index + 1; }
inline constexpr std::int32_t cell_of(Literal literal) { return literal >> 1; }
inline constexpr bool is_light(Literal literal) { return (literal & 1) == 0; }
inline constexpr Literal negation(Literal literal) { return literal ^ 1; }

// Machine-independent costs of the engine's work since load().
struct EngineCounts {
  std::int64_t decisions = 0;     // decisions, assumptions included
  std::int64_t conflicts = 0;     // conflicts analysed
  std::int64_t learned = 0;       // clauses learned (units included)
  std::int64_t propagations = 0;  // writes made by propagation
  std::int64_t peak_trail = 0;    // most writes on the trail at once
  std::int64_t deleted = 0;       // learned clauses deleted to bound the database
  std::int64_t lookaheads = 0;    // guesses tried by settle_by_lookahead
  std::int64_t quiet = 0;         // light guesses it skipped as quiet (closure only)
};

// What settle_by_lookahead may spend, in units of work: a write propagated,
// a guess tried, a cell visited. A negative per_cell sets no bound.
struct LookaheadBudget {
  std::int64_t per_cell = -1;    // for each cell of the board, frame included
  std::int64_t per_settled = 0;  // and for each cell it has settled so far
};

struct EngineState;

class Engine {
 public:
  Engine() = default;
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Builds the engine for a board (layout of board.h; codes 0-9). Only reads
  // `cells`, which must outlive the engine. Takes the memory of propagation
  // here, in one block (conflict analysis takes a second one when it first
  // runs, learned clauses an arena); returns false, holding nothing, when the
  // heap refuses it.
  bool load(std::int32_t width, std::int32_t height, std::int32_t stride, const CellCode* cells);

  // Whether a board is loaded: the last load() succeeded.
  bool loaded() const { return state_ != nullptr; }
  // Lets go of the board and all the memory taken for it.
  void unload();

  // Adds a clause that every wanted solution must satisfy (for instance one
  // that excludes a solution already found), on open cells only. Only
  // between searches. Returns false when the heap refuses the memory.
  bool add_clause(const Literal* literals, std::size_t count);

  // Searches for the greatest solution that also makes every literal of
  // `assumptions` true (they are decided first, in the order given; on open
  // cells, at most one per cell, since each may take a decision level of its
  // own).
  // kSolved leaves the solution readable through light_at / write_solution
  // until the next call; kNoSolution means none exists under the
  // assumptions; kOutOfMemory means a learned clause could not be stored
  // and nothing is known. Learned clauses are kept between calls.
  Outcome solve(const Literal* assumptions = nullptr, std::size_t count = 0);

  // The deduction stage on the engine: settles for good every free cell one
  // of whose two values propagation refutes (a light, then no light, each
  // tried on its own level and undone), in row-major order round and round,
  // until a whole round settles nothing. Only the rules' own propagation is
  // used, no learned clause, so what it settles is what the rules with
  // one-cell lookahead settle. A guess implied by a guess that held on the
  // same board is not tried again (4 bytes per cell for the call; without
  // them every guess is tried). Without a budget, a light whose guess could
  // only write no light on the rest of its two runs is not tried either (a
  // byte per run for the call; see lookahead.cpp). Returns false when the board turns out
  // contradictory (there is then no solution), leaving the engine at the
  // contradiction.
  //
  // With a `budget`, it stops before a guess once it has spent more than the
  // budget allows, true unless it found the contradiction first: what it
  // has settled by then is settled for good, but need not be all that the
  // rules and one-cell lookahead settle.
  bool settle_by_lookahead(LookaheadBudget budget = {});

  // Writes what is settled into `cells`, which must hold the board the
  // engine was loaded from: LIGHT on lights; LIT on the other settled cells
  // that a light sees, NO_LIGHT on the rest of them; UNDECIDED elsewhere.
  void write_settled(CellCode* cells) const;

  // After kSolved: whether the solution has a light on cell `index`.
  bool light_at(std::int32_t index) const;

  // After kSolved: writes the solved board into `result` (the whole framed
  // array): walls as loaded, LIGHT on every light, LIT on every other open
  // cell.
  void write_solution(CellCode* result) const;

  const EngineCounts& counts() const;

 private:
  friend struct EngineTestSeam;  // engine_test_seam.h
  friend class FreeSearch;       // free_search.h
  EngineState* state_ = nullptr;
};

}  // namespace akari
