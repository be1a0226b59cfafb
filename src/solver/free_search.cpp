// The free-order search: activity-based decisions, phase saving, restarts,
// assumptions kept on the trail, and enumeration without blocking clauses.
//
// Learned clauses say nothing about the assumptions (those are decisions to
// conflict analysis), so every clause holds for the puzzle itself and stays
// valid from one call to the next, whatever the assumptions.
//
// A backjump below the assumptions' levels would have them decided and
// propagated again at once. Instead the search goes back only to the last
// assumption's level and asserts the learned literal there: the clause is
// unit at every level from its second-highest one up, so the write is sound,
// and conflict analysis only needs a write's reasons to come before it on
// the trail, which they do.
#include "solver/free_search.h"

#include <algorithm>
#include <cassert>

#include "solver/engine_state.h"

namespace akari {

using namespace engine;

namespace {

std::size_t idx(std::int32_t i) { return static_cast<std::size_t>(i); }

constexpr double kDecay = 0.95;
constexpr std::int64_t kRestartUnit = 128;
// exists(): the first check of the phases after this many decisions, and
// each next one after twice as many, so that the checks, each a pass over
// the board and the clauses, cost at most about as much as the decisions.
constexpr std::int64_t kFirstCheck = 8;
// A call that has met this many conflicts turns to lights first at its next
// restart (turn_to_lights). Searches that end sooner, all those of puzzles
// with a usual share of walls, keep their phases.
constexpr std::int64_t kLightsAfter = 10'000;

}  // namespace

FreeSearch::FreeSearch(Engine& engine)
    : engine_(engine),
      s_(*engine.state_),
      activity_(idx(s_.size), 0.0),
      slot_(idx(s_.size), -1),
      phase_(idx(s_.size), 0) {
  s_.backtrack(0);
  for (std::int32_t i = 0; i < s_.size; ++i)
    if (s_.open(i) && s_.value[i] == 0) heap_insert(i);
}

bool FreeSearch::settled(std::int32_t cell) const {
  return s_.value[cell] != 0 && s_.level[cell] == 0;
}

void FreeSearch::backtrack(std::int32_t target) {
  if (s_.current_level <= target) return;
  for (std::int32_t t = s_.level_start[target + 1]; t < s_.trail_size; ++t) {
    const std::int32_t cell = s_.trail[t];
    if (!answer_only_) phase_[idx(cell)] = s_.value[cell] == 1 ? 1 : 0;
    if (slot_[idx(cell)] < 0) heap_insert(cell);
  }
  s_.backtrack(target);
}

bool FreeSearch::add_clause(const Literal* literals, std::size_t count) {
  assert(base_ == nullptr || count <= 1);
  backtrack(0);
  path_.clear();
  flipped_.clear();
  return engine_.add_clause(literals, count);
}

// A cell's activity grows by the increment, which grows itself with every
// conflict: older conflicts weigh less. Both are scaled down together long
// before a double would overflow.
void FreeSearch::bump(std::int32_t cell, double times) {
  double& a = activity_[idx(cell)];
  a += increment_ * times;
  if (a > 1e100) {
    for (double& x : activity_) x *= 1e-100;
    for (HeapEntry& e : heap_) e.activity *= 1e-100;
    increment_ *= 1e-100;
  }
  if (slot_[idx(cell)] >= 0) {
    const std::size_t at = idx(slot_[idx(cell)]);
    heap_[at].activity = a;
    heap_up(at);
  }
}

void FreeSearch::heap_insert(std::int32_t cell) {
  slot_[idx(cell)] = static_cast<std::int32_t>(heap_.size());
  heap_.push_back({activity_[idx(cell)], cell});
  heap_up(heap_.size() - 1);
}

void FreeSearch::heap_up(std::size_t at) {
  const HeapEntry e = heap_[at];
  while (at > 0) {
    const std::size_t parent = (at - 1) / 2;
    if (heap_[parent].activity >= e.activity) break;
    heap_[at] = heap_[parent];
    slot_[idx(heap_[at].cell)] = static_cast<std::int32_t>(at);
    at = parent;
  }
  heap_[at] = e;
  slot_[idx(e.cell)] = static_cast<std::int32_t>(at);
}

void FreeSearch::heap_down(std::size_t at) {
  const HeapEntry e = heap_[at];
  const std::size_t size = heap_.size();
  for (;;) {
    std::size_t child = 2 * at + 1;
    if (child >= size) break;
    if (child + 1 < size && heap_[child + 1].activity > heap_[child].activity) ++child;
    if (heap_[child].activity <= e.activity) break;
    heap_[at] = heap_[child];
    slot_[idx(heap_[at].cell)] = static_cast<std::int32_t>(at);
    at = child;
  }
  heap_[at] = e;
  slot_[idx(e.cell)] = static_cast<std::int32_t>(at);
}

std::int32_t FreeSearch::heap_pop() {
  const std::int32_t top = heap_.front().cell;
  slot_[idx(top)] = -1;
  const HeapEntry last = heap_.back();
  heap_.pop_back();
  if (!heap_.empty() && last.cell != top) {
    heap_[0] = last;
    heap_down(0);
  }
  return top;
}

// 1, 1, 2, 1, 1, 2, 4, 1, 1, 2, 1, 1, 2, 4, 8, ... for i = 1, 2, ...
std::int64_t FreeSearch::luby(std::int64_t i) const {
  for (std::int64_t k = 1;; ++k) {
    const std::int64_t full = (std::int64_t{1} << k) - 1;
    if (i == full) return std::int64_t{1} << (k - 1);
    if (i < full) return luby(i - (full >> 1));
  }
}

Outcome FreeSearch::search() {
  EngineState& s = s_;
  failed_ = -1;
  if (s.unsolvable) return Outcome::kNoSolution;
  const auto assumed = static_cast<std::int32_t>(path_.size());
  for (;;) {
    const bool consistent = s.propagate();
    s.check_counts();
    if (!consistent) {
      ++s.counts.conflicts;
      ++call_conflicts_;
      const std::int32_t top = s.conflict_level();
      if (top == 0) {
        s.unsolvable = true;
        return Outcome::kNoSolution;
      }
      if (mending_ && ++mend_conflicts_ > kMendConflicts) {
        mending_ = false;
        ++descents_;
      }
      if (!s.prepare_learning()) return Outcome::kOutOfMemory;
      backtrack(top);
      for (std::int32_t k = 0; k < s.conflict_size; ++k) bump(cell_of(s.conflict[k]));
      const std::int32_t back = s.analyse();
      const std::int32_t glue = s.glue();
      for (std::int32_t k = 0; k < s.learned_size; ++k) bump(cell_of(s.learned[k]));
      increment_ /= kDecay;
      ++s.counts.learned;
      if (s.learned_size == 1) {
        backtrack(0);
        s.assign(s.learned[0], kGiven, 0);
        continue;
      }
      backtrack(std::max(back, std::min(assumed, top - 1)));
      s.check_counts();
      if (s.live_clauses >= s.clause_limit) {
        s.reduce_clauses();
        s.clause_limit += s.clause_limit / 8 + 1;
      }
      const std::int64_t offset = s.store_learned(glue);
      if (offset < 0) return Outcome::kOutOfMemory;
      s.assign(s.learned[0], kClause, static_cast<std::int32_t>(offset));
      ++conflicts_since_restart_;
      continue;
    }
    if (s.current_level < assumed) {
      const Literal assumption = path_[idx(s.current_level)];
      assert(s.open(cell_of(assumption)));
      const int v = s.literal_value(assumption);
      if (v == -1) {
        failed_ = s.current_level;
        return Outcome::kNoSolution;
      }
      s.new_level();
      ++s.counts.decisions;
      if (v == 0) s.assign(assumption, kDecision, 0);
      continue;
    }
    if (conflicts_since_restart_ >= kRestartUnit * luby(restarts_ + 1)) {
      conflicts_since_restart_ = 0;
      ++restarts_;
      const bool back = s.current_level > assumed;
      if (back) backtrack(assumed);  // saves the phases, which the lights then go over
      if (!lights_first_ && !answer_only_ && call_conflicts_ >= kLightsAfter) turn_to_lights();
      if (back) continue;
    }
    if (answer_only_ && ++decided_ >= next_check_) {
      next_check_ *= 2;
      if (phases_complete()) return Outcome::kSolved;
    }
    std::int32_t next = -1;
    if (mending_) {
      const Literal mended = mend();
      if (mended == kComplete) return Outcome::kSolved;
      if (mended >= 0) {
        s.new_level();
        ++s.counts.decisions;
        s.assign(mended, kDecision, 0);
        continue;
      }
      mending_ = false;
      ++descents_;
    }
    while (next < 0 && !heap_.empty()) {
      const std::int32_t cell = heap_pop();
      if (s.value[cell] == 0) next = cell;
    }
    if (next < 0) {
      if (base_ != nullptr) collect_differences();
      return Outcome::kSolved;
    }
    s.new_level();
    ++s.counts.decisions;
    s.assign(phase_[idx(next)] != 0 ? light_on(next) : no_light_on(next), kDecision, 0);
  }
}

void FreeSearch::set_base(const std::vector<bool>* base, std::int32_t check_limit) {
  base_ = base;
  check_limit_ = check_limit;
  differences_.clear();
  if (base == nullptr) return;
  base_light_.assign(idx(s_.runs), -1);
  run_seen_.assign(idx(s_.runs), 0);
  check_stamp_ = 0;
  for (std::int32_t run = 0; run < s_.runs; ++run) {
    const std::int32_t step = s_.run_step(run);
    std::int32_t cell = s_.run_first[run];
    for (std::int32_t k = s_.run_length[run]; k > 0; --k, cell += step)
      if ((*base)[idx(cell)]) base_light_[idx(run)] = cell;
  }
}

// The lights of a run on the trail, and the base's where its cell is free.
std::int32_t FreeSearch::base_lights(std::int32_t run) const {
  const std::int32_t b = base_light_[idx(run)];
  return s_.run_lights[run] + (b >= 0 && s_.value[b] == 0 ? 1 : 0);
}

void FreeSearch::collect_differences() {
  const EngineState& s = s_;
  const std::vector<bool>& base = *base_;
  differences_.clear();
  for (std::int32_t t = s.current_level >= 1 ? s.level_start[1] : s.trail_size; t < s.trail_size;
       ++t) {
    const std::int32_t cell = s.trail[t];
    if ((s.value[cell] == 1) != base[idx(cell)]) differences_.push_back(cell);
  }
}

// How many lights of the reading a light on `cell` would put out.
std::int32_t FreeSearch::disturbance(std::int32_t cell) const {
  return base_lights(s_.row_run[cell]) + base_lights(s_.column_run[cell]);
}

// A light on a free cell that sees `cell` (or is it), one that puts out as
// few lights of the reading as can be.
Literal FreeSearch::mend_dark(std::int32_t cell) {
  const EngineState& s = s_;
  std::int32_t best = -1, least = 3;
  for (const std::int32_t run : {s.row_run[cell], s.column_run[cell]}) {
    const std::int32_t step = s.run_step(run);
    std::int32_t z = s.run_first[run];
    for (std::int32_t k = s.run_length[run]; k > 0; --k, z += step) {
      if (s.value[z] != 0) continue;
      const std::int32_t d = disturbance(z);
      if (d < least) {
        best = z;
        least = d;
      }
    }
  }
  return best >= 0 ? light_on(best) : kNoMend;
}

// Only a rule that reads a cell where the trail differs from the base can
// be broken: the others read what the base, a solution, has. Those are the
// two runs of such a cell (at most one light, which propagation sees to;
// the cells of a run left without one need a light in their other run) and
// the numbered walls beside it. The writes of level 0 hold in every
// solution, so they agree with the base and need no look. A broken rule
// always has a free cell that mends it, since propagation finds a rule
// broken on written cells alone; kNoMend where there is none all the same.
Literal FreeSearch::mend() {
  const EngineState& s = s_;
  const std::vector<bool>& base = *base_;
  const std::int32_t start = s.current_level >= 1 ? s.level_start[1] : s.trail_size;
  if (s.trail_size - start > check_limit_) return kNoMend;
  collect_differences();
  if (++check_stamp_ == 0) {
    std::fill(run_seen_.begin(), run_seen_.end(), 0);
    check_stamp_ = 1;
  }
  for (const std::int32_t x : differences_) {
    for (const std::int32_t run : {s.row_run[x], s.column_run[x]}) {
      if (run_seen_[idx(run)] == check_stamp_) continue;
      run_seen_[idx(run)] = check_stamp_;
      const std::int32_t lights = base_lights(run);
      if (lights > 1) return kNoMend;  // propagation leaves no such run
      if (lights == 1) continue;
      const bool row = run < s.row_runs;
      const std::int32_t step = s.run_step(run);
      std::int32_t cell = s.run_first[run];
      for (std::int32_t k = s.run_length[run]; k > 0; --k, cell += step)
        if (base_lights(row ? s.column_run[cell] : s.row_run[cell]) == 0) return mend_dark(cell);
    }
    for (const std::int32_t n : {x - s.stride, x + 1, x + s.stride, x - 1}) {
      if (!s.numbered(n)) continue;
      std::int32_t lights = s.wall_lights[n];
      for (const std::int32_t m : {n - s.stride, n + 1, n + s.stride, n - 1})
        if (s.open(m) && s.value[m] == 0 && base[idx(m)]) ++lights;
      if (lights == s.board[n]) continue;
      // Too many: put out a light of the reading; too few: light a free
      // cell, one that puts out as few others as can be.
      std::int32_t best = -1, least = 3;
      for (const std::int32_t m : {n - s.stride, n + 1, n + s.stride, n - 1}) {
        if (!s.open(m) || s.value[m] != 0 || base[idx(m)] != (lights > s.board[n])) continue;
        const std::int32_t d = lights > s.board[n] ? 0 : disturbance(m);
        if (d < least) {
          best = m;
          least = d;
        }
      }
      if (best < 0) return kNoMend;
      return lights > s.board[n] ? no_light_on(best) : light_on(best);
    }
  }
  return kComplete;
}

Outcome FreeSearch::solve(const Literal* assumptions, std::size_t count) {
  std::size_t shared = 0;
  while (shared < count && shared < path_.size() && path_[shared] == assumptions[shared]) ++shared;
  backtrack(std::min(static_cast<std::int32_t>(shared), s_.current_level));
  path_.assign(assumptions, assumptions + count);
  flipped_.clear();
  mending_ = base_ != nullptr;
  mend_conflicts_ = 0;
  call_conflicts_ = 0;
  lights_first_ = false;
  return search();
}

Outcome FreeSearch::exists(const Literal* assumptions, std::size_t count) {
  answer_only_ = true;
  decided_ = 0;
  next_check_ = kFirstCheck;
  const Outcome outcome = solve(assumptions, count);
  answer_only_ = false;
  return outcome;
}

bool FreeSearch::found_light(std::int32_t cell) const {
  return s_.value[cell] != 0 ? s_.value[cell] == 1 : phase_[idx(cell)] != 0;
}

bool FreeSearch::phases_complete() {
  const EngineState& s = s_;
  run_lights_.assign(idx(s.runs), 0);
  for (std::int32_t i = 0; i < s.size; ++i)
    if (s.open(i) && found_light(i) &&
        (++run_lights_[idx(s.row_run[i])] > 1 || ++run_lights_[idx(s.column_run[i])] > 1))
      return false;
  for (std::int32_t i = 0; i < s.size; ++i) {
    if (s.open(i)) {
      if (run_lights_[idx(s.row_run[i])] + run_lights_[idx(s.column_run[i])] == 0) return false;
    } else if (s.numbered(i)) {
      std::int32_t lights = 0;
      for (const std::int32_t j : {i - s.stride, i + 1, i + s.stride, i - 1})
        lights += s.open(j) && found_light(j) ? 1 : 0;
      if (lights != s.board[i]) return false;
    }
  }
  // The clauses added from outside (glue 0); the learned ones follow from
  // them and the rules.
  for (std::size_t offset = 0; offset < s.arena_used;) {
    const std::int32_t* clause = s.arena + offset;
    const std::int32_t size = clause[kClauseSize];
    const std::int32_t* literals = clause + kClauseLiterals;
    if (clause[kClauseGlue] == 0 && std::none_of(literals, literals + size, [&](Literal l) {
          return is_light(l) == found_light(cell_of(l));
        }))
      return false;
    offset += kClauseLiterals + static_cast<std::size_t>(size);
  }
  return true;
}

// Every phase a light: a light settles its whole row and column run, a dark
// cell almost nothing. Dark decisions on open ground keep leaving k rows for
// more than k columns, a pigeonhole that learning refutes only in
// exponential time: a wall-free 12x12 met 70 k conflicts without a solution.
void FreeSearch::turn_to_lights() {
  std::fill(phase_.begin(), phase_.end(), std::uint8_t{1});
  lights_first_ = true;
}

// Drops path_[keep..], then the flipped decisions at its end, and flips the
// last one left. False when every decision has been flipped: nothing is left
// to look at.
bool FreeSearch::next_branch(std::size_t keep) {
  while (keep > 0 && flipped_[keep - 1]) --keep;
  if (keep == 0) return false;
  path_.resize(keep);
  flipped_.resize(keep);
  path_[keep - 1] = negation(path_[keep - 1]);
  flipped_[keep - 1] = true;
  backtrack(std::min(static_cast<std::int32_t>(keep) - 1, s_.current_level));
  return true;
}

Outcome FreeSearch::enumerate(const std::function<bool()>& found) {
  mending_ = false;
  backtrack(0);
  turn_to_lights();  // no caller's phases to keep here
  path_.clear();
  flipped_.clear();
  for (;;) {
    const Outcome outcome = search();
    if (outcome == Outcome::kOutOfMemory) return outcome;
    if (outcome == Outcome::kNoSolution) {
      // No solution at all, or none below path_[0 .. failed_].
      if (failed_ < 0 || !next_branch(idx(failed_) + 1)) return Outcome::kNoSolution;
      continue;
    }
    if (!found()) return Outcome::kSolved;
    // The solution is the only one under its decisions: every other one
    // that shares the path so far differs from one of them.
    for (std::int32_t l = static_cast<std::int32_t>(path_.size()) + 1; l <= s_.current_level; ++l) {
      path_.push_back(s_.value[s_.trail[s_.level_start[l]]] == 1
                          ? light_on(s_.trail[s_.level_start[l]])
                          : no_light_on(s_.trail[s_.level_start[l]]));
      flipped_.push_back(false);
    }
    if (!next_branch(path_.size())) return Outcome::kNoSolution;
  }
}

}  // namespace akari
