// The engine's search in a free order, for the questions whose answer does
// not depend on which solution comes first: how many solutions there are,
// which cells every solution shares (the backbone), and whether there is
// another one. solve() on the engine itself keeps the row-major order that
// the printed answer needs; this search drops it.
//
// Decisions go by activity (a cell's activity grows each time it takes part
// in a conflict, and older conflicts count less and less), each decided cell
// takes the value it last had (phase saving; at first no light, and a light
// throughout enumerate() and after a call's first 10,000 conflicts), and the
// search restarts now and then, going back to its assumptions, after a Luby
// sequence of conflicts. The engine's propagation, conflict analysis and learned clauses
// are used as they are; learned clauses are kept between calls, so one
// loaded engine answers many questions.
//
// Assumptions are decided first, one level each (as Engine::solve does),
// and stay on the trail between two calls as far as the two calls share
// them, so that enumeration and the backbone do not propagate the same
// assumptions again and again.
//
// While a FreeSearch is attached, the engine is used through it only (it
// keeps a heap of the free cells, which the engine's own calls would not).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "solver/engine.h"

namespace akari {

struct EngineState;

class FreeSearch {
 public:
  // `engine` must be loaded and must outlive this object. Goes back to
  // level 0 and takes every free open cell into the heap.
  explicit FreeSearch(Engine& engine);

  // Searches for any solution that makes every literal of `assumptions`
  // true (on open cells, at most one per cell). kSolved leaves the solution
  // readable through the engine's light_at until the next call;
  // kNoSolution: none under the assumptions (failed_assumption() tells
  // which one was refuted by those before it, or -1 when there is no
  // solution at all); kOutOfMemory: a learned clause could not be stored.
  Outcome solve(const Literal* assumptions, std::size_t count);

  std::int32_t failed_assumption() const { return failed_; }

  // Whether there is a solution under the assumptions: the outcome solve()
  // gives, without the solution. Decisions take the phases set by
  // set_phase() and keep them (nothing is saved over them), and now and then
  // the search checks whether the free cells, each at its phase, complete the
  // trail to a solution; when they do, it stops there. So a question whose
  // answer lies near a known solution, given as the phases, is answered
  // without deciding the rest of the board.
  Outcome exists(const Literal* assumptions, std::size_t count);

  // After solve() or exists() found a solution: whether it has a light on
  // the open cell (the cell's value, or its phase where exists() stopped
  // before deciding it).
  bool found_light(std::int32_t cell) const;

  // Adds a clause every wanted solution must satisfy (as Engine::add_clause).
  bool add_clause(const Literal* literals, std::size_t count);

  // Goes back to level 0, saving the phases, so that set_phase() calls
  // that follow are not overwritten by the values on the trail.
  void go_to_root() {
    backtrack(0);
    path_.clear();
    flipped_.clear();
  }

  // The value the next decision on `cell` gives it first: a light or none.
  void set_phase(std::int32_t cell, bool light) {
    phase_[static_cast<std::size_t>(cell)] = light ? 1 : 0;
  }

  // Puts the cell ahead of every cell not raised as much: decided before
  // them while no conflict says otherwise.
  void raise(std::int32_t cell) { bump(cell, 1e3); }

  // Calls `found` once for each solution, with the solution readable through
  // the engine's light_at, until it returns false (then kSolved) or every
  // solution has been seen (kNoSolution); kOutOfMemory as for solve(). Each
  // solution is found once, and no clause is added for it: after a solution
  // the search goes back chronologically over its last decision not yet
  // flipped, and looks, under the decisions before it, for solutions with
  // that decision the other way. The path of decisions is at most one per
  // open cell, so memory does not grow with the count.
  Outcome enumerate(const std::function<bool()>& found);

  // Whether the cell has a value for good (level 0).
  bool settled(std::int32_t cell) const;

  // Tests near a known solution, for the backbone. With a base set (a
  // solution of the board: base[i] for a light on cell i; while it is set,
  // the clauses added are units, which the base satisfies, since the
  // reading below is judged by the rules alone), solve() reads the trail with the base's values on
  // the cells still free, and ends with kSolved as soon as that is a solution. Until then it
  // decides a free cell of a rule that reading breaks, the way that mends it: a solution that
  // differs from the base only near the assumptions is found by a few decisions instead of a
  // descent over the whole board. Once the trail holds more than `check_limit` writes above level
  // 0, or the call has met kMendConflicts conflicts, the rest of the call searches the whole board
  // as without a base (a descent). Every kSolved leaves differences() set, and the engine's
  // light_at no longer tells the solution. enumerate() takes no base. The base must outlive its
  // use; nullptr goes back to plain searches.
  void set_base(const std::vector<bool>* base, std::int32_t check_limit);
  static constexpr std::int64_t kMendConflicts = 1000;
  // After kSolved with a base: the open cells where the solution differs
  // from the base (every cell the solution settles at level 0 agrees with
  // any solution).
  const std::vector<std::int32_t>& differences() const { return differences_; }
  // The calls with a base that went on to a descent.
  std::int64_t descents() const { return descents_; }

 private:
  Outcome search();  // under path_, from the trail as it stands
  // Whether the trail, with every free cell at its phase, is a solution: the
  // rules, the numbers and every clause added from outside hold (the learned
  // ones follow from those).
  bool phases_complete();
  // Goes back to `target`, saving the phases and putting the cells back in
  // the heap.
  void backtrack(std::int32_t target);
  bool next_branch(std::size_t keep);
  void turn_to_lights();
  void bump(std::int32_t cell, double times = 1);
  void heap_insert(std::int32_t cell);
  void heap_up(std::size_t at);
  void heap_down(std::size_t at);
  std::int32_t heap_pop();
  std::int64_t luby(std::int64_t i) const;
  // With a base: kComplete when the trail, with the base's values on the
  // free cells, is a solution; kNoMend when the trail is too long to look;
  // else a literal on a free cell that mends a rule that reading breaks.
  static constexpr Literal kComplete = -1, kNoMend = -2;
  Literal mend();
  Literal mend_dark(std::int32_t cell);
  std::int32_t disturbance(std::int32_t cell) const;
  void collect_differences();
  std::int32_t base_lights(std::int32_t run) const;

  Engine& engine_;
  EngineState& s_;
  std::vector<double> activity_;
  // The heap keeps each cell's activity beside it, a copy of activity_'s,
  // so that sifting reads one array.
  struct HeapEntry {
    double activity;
    std::int32_t cell;
  };
  std::vector<HeapEntry> heap_;      // cells, greatest activity first
  std::vector<std::int32_t> slot_;   // per cell: place in heap_, or -1
  std::vector<std::uint8_t> phase_;  // per cell: the value last held, 1 a light
  std::vector<Literal> path_;        // the assumptions, one level each
  std::vector<bool> flipped_;        // enumeration: the branch taken second
  double increment_ = 1;
  std::int32_t failed_ = -1;
  std::int64_t restarts_ = 0, conflicts_since_restart_ = 0;
  // The conflicts of this call, and whether its phases were turned to
  // lights (turn_to_lights).
  std::int64_t call_conflicts_ = 0;
  bool lights_first_ = false;
  // exists(): phases kept, and the decisions after which the next check of
  // phases_complete() comes.
  bool answer_only_ = false;
  std::int64_t decided_ = 0, next_check_ = 0;
  std::vector<std::int32_t> run_lights_;  // phases_complete()'s scratch

  // Tests near a base (set_base).
  const std::vector<bool>* base_ = nullptr;
  std::int32_t check_limit_ = 0;
  bool mending_ = false;  // this call still decides by mend()
  std::int64_t mend_conflicts_ = 0, descents_ = 0;
  std::vector<std::int32_t> base_light_;  // per run: the base's light in it, or -1
  std::vector<std::int32_t> differences_;
  std::vector<std::uint32_t> run_seen_;  // per run: == check_stamp_ once judged
  std::uint32_t check_stamp_ = 0;
};

}  // namespace akari
