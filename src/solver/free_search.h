// The engine's search in a free order, for the questions whose answer does
// not depend on which solution comes first: how many solutions there are,
// which cells every solution shares (the backbone), and whether there is
// another one. solve() on the engine itself keeps the row-major order that
// the printed answer needs; this search drops it.
//
// Decisions go by activity (a cell's activity grows each time it takes part
// in a conflict, and older conflicts count less and less), each decided cell
// takes the value it last had (phase saving), and the search restarts now
// and then, going back to its assumptions, after a Luby sequence of
// conflicts. The engine's propagation, conflict analysis and learned clauses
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
  void set_phase(std::int32_t cell, bool light) { phase_[static_cast<std::size_t>(cell)] = light; }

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
  void bump(std::int32_t cell, double times = 1);
  void heap_insert(std::int32_t cell);
  void heap_up(std::size_t at);
  void heap_down(std::size_t at);
  std::int32_t heap_pop();
  std::int64_t luby(std::int64_t i) const;

  Engine& engine_;
  EngineState& s_;
  std::vector<double> activity_;
  // The heap keeps each cell's activity beside it, a copy of activity_'s,
  // so that sifting reads one array.
  struct HeapEntry {
    double activity;
    std::int32_t cell;
  };
  std::vector<HeapEntry> heap_;     // cells, greatest activity first
  std::vector<std::int32_t> slot_;  // per cell: place in heap_, or -1
  std::vector<bool> phase_;         // per cell: the value last held
  std::vector<Literal> path_;       // the assumptions, one level each
  std::vector<bool> flipped_;       // enumeration: the branch taken second
  double increment_ = 1;
  std::int32_t failed_ = -1;
  std::int64_t restarts_ = 0, conflicts_since_restart_ = 0;
  // exists(): phases kept, and the decisions after which the next check of
  // phases_complete() comes.
  bool answer_only_ = false;
  std::int64_t decided_ = 0, next_check_ = 0;
  std::vector<std::int32_t> run_lights_;  // phases_complete()'s scratch
};

}  // namespace akari
