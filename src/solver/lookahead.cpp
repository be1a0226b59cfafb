// The deduction stage on the engine: one-cell lookahead until nothing more
// is settled or, with a budget, until the budget is spent; and the settled
// board written back.
//
// Quiet guesses. A light on a free cell c writes no light on every other free
// cell of c's row run R and column run C (its cross) and, where nothing else
// follows, that is all it does: then it holds and settles nothing, and the
// closure skips it without trying it. What can follow a cross is read off
// propagate.cpp:
//   - a cell x of the cross without light takes a source from x's other run
//     O, which holds at most one cell of the cross; with no light in O and at
//     most one free cell left, every cell of O is judged (after_no_light),
//     and a cell y of O other than x, whose own other run P may lose one more
//     source where it crosses the cross, may be left with fewer than two;
//   - a numbered wall beside the cross loses one free neighbour, or two when
//     it stands diagonal to c, or gains the light when it stands beside c;
//     judge_wall writes nothing when the counts leave none of its rules
//     anything to do.
// Whether R leaves its part of the cross quiet for every guess on it (the
// first point, and the walls beside R that lose one neighbour) is kept per
// run as a mark; the walls beside c and diagonal to it are judged per guess.
// A run's mark rests on its own cells, on the lights and free cells of the
// runs across it and, where one of those has at most two free cells left, of
// the runs across that one, and on the numbered walls beside its free cells.
// After each settlement forget_around forgets every mark that its writes may
// have changed.
#include <algorithm>
#include <cassert>

#include "board/board_memory.h"
#include "solver/engine.h"
#include "solver/engine_state.h"

namespace akari {

using namespace engine;

namespace {

// A run's mark: not known, quiet or loud; kChanged while a settlement that
// changed the run is being looked at, and kLit when it put a light on it.
enum : std::uint8_t { kUnknown = 0, kQuiet = 1, kLoud = 2, kChanged = 4, kLit = 8 };

// A run with at most one free cell left is looked into only up to this
// length; a longer one makes every run across it loud.
constexpr std::int32_t kShortRun = 16;

template <class Visit>
void for_each_in_run(const EngineState& s, std::int32_t run, Visit visit) {
  const std::int32_t step = s.run_step(run);
  std::int32_t cell = s.run_first[run];
  for (std::int32_t k = s.run_length[run]; k > 0; --k, cell += step) visit(cell);
}

std::int32_t other_run(const EngineState& s, std::int32_t run, std::int32_t cell) {
  return run < s.row_runs ? s.column_run[cell] : s.row_run[cell];
}

// Whether judge_wall on numbered wall `wall` with `lights` lights and `free`
// free cells beside it writes nothing and finds no conflict. False wherever
// one of its rules may act.
bool wall_stays(const EngineState& s, std::int32_t wall, std::int32_t lights, std::int32_t free) {
  const std::int32_t n = s.board[wall];
  if (lights > n || lights + free < n) return false;
  if (free == 0) return true;
  if (lights == n || lights + free <= n + 1) return false;
  if (n - lights == 1)
    for (const std::int32_t d :
         {wall - s.stride - 1, wall - s.stride + 1, wall + s.stride - 1, wall + s.stride + 1})
      if (s.numbered(d)) return false;
  return true;
}

// Whether no light on the free cell x, as part of the cross of a guess on
// x's run `run` (which then has its light), sets off nothing beyond the
// cross.
bool darkening_stays(const EngineState& s, std::int32_t run, std::int32_t x) {
  const std::int32_t other = other_run(s, run, x);
  const std::int32_t other_free = s.run_free[other] - 1;
  if (s.run_lights[other] == 0 && other_free <= 1) {
    if (s.run_length[other] > kShortRun) return false;
    bool stays = true;
    for_each_in_run(s, other, [&](std::int32_t y) {
      const std::int32_t beyond = other_run(s, other, y);
      if (y == x || s.run_lights[beyond] > 0) return;
      const std::int32_t sources = other_free + s.run_free[beyond] - 1 - (s.value[y] == 0 ? 1 : 0);
      if (sources < 2) stays = false;
    });
    if (!stays) return false;
  }
  for (const std::int32_t w : {x - s.stride, x + 1, x + s.stride, x - 1})
    if (s.numbered(w) && !wall_stays(s, w, s.wall_lights[w], s.wall_free[w] - 1)) return false;
  return true;
}

bool run_quiet(const EngineState& s, std::int32_t run) {
  const std::int32_t step = s.run_step(run);
  std::int32_t x = s.run_first[run];
  for (std::int32_t k = s.run_length[run]; k > 0; --k, x += step)
    if (s.value[x] == 0 && !darkening_stays(s, run, x)) return false;
  return true;
}

bool quiet_run(const EngineState& s, std::uint8_t* marks, std::int32_t run) {
  if (marks[run] == kUnknown) marks[run] = run_quiet(s, run) ? kQuiet : kLoud;
#ifndef NDEBUG
  if (s.size <= EngineState::kCheckedCells) assert((marks[run] == kQuiet) == run_quiet(s, run));
#endif
  return marks[run] == kQuiet;
}

// Whether a light on the free cell c writes nothing beyond its cross.
bool quiet_guess(const EngineState& s, std::uint8_t* marks, std::int32_t c) {
  const std::int32_t row = s.row_run[c], column = s.column_run[c];
  if (s.run_lights[row] + s.run_lights[column] > 0) return false;
  const std::int32_t stride = s.stride;
  for (const std::int32_t w : {c - stride, c + 1, c + stride, c - 1})
    if (s.numbered(w) && !wall_stays(s, w, s.wall_lights[w] + 1, s.wall_free[w] - 1)) return false;
  // A diagonal wall loses both cells between it and c when both are free.
  for (const std::int32_t v : {-stride, stride})
    for (const std::int32_t h : {-1, 1}) {
      const std::int32_t w = c + v + h;
      if (!s.numbered(w) || !s.open(c + v) || !s.open(c + h)) continue;
      if (s.value[c + v] != 0 || s.value[c + h] != 0) continue;
      if (!wall_stays(s, w, s.wall_lights[w], s.wall_free[w] - 2)) return false;
    }
  return quiet_run(s, marks, row) && quiet_run(s, marks, column);
}

void forget(std::uint8_t* marks, std::int32_t run) { marks[run] &= kChanged | kLit; }

// Forgets the marks that the writes from trail index `from` on may have made
// wrong: the runs they changed; the runs across a changed run that they lit
// or that has no light and at most three free cells left (a run across it
// reads it only then: see darkening_stays), and across a run across it with
// at most two free cells left; and the runs of the free cells beside a
// numbered wall they changed.
void forget_around(const EngineState& s, std::uint8_t* marks, std::int32_t from) {
  for (std::int32_t t = from; t < s.trail_size; ++t) {
    const std::int32_t y = s.trail[t];
    const std::uint8_t bits = s.value[y] == 1 ? kChanged | kLit : kChanged;
    marks[s.row_run[y]] |= bits;
    marks[s.column_run[y]] |= bits;
    for (const std::int32_t w : {y - s.stride, y + 1, y + s.stride, y - 1}) {
      if (!s.numbered(w)) continue;
      for (const std::int32_t z : {w - s.stride, w + 1, w + s.stride, w - 1}) {
        if (!s.open(z)) continue;
        forget(marks, s.row_run[z]);
        forget(marks, s.column_run[z]);
      }
    }
  }
  for (std::int32_t t = from; t < s.trail_size; ++t) {
    const std::int32_t y = s.trail[t];
    for (const std::int32_t run : {s.row_run[y], s.column_run[y]}) {
      if ((marks[run] & kChanged) == 0) continue;
      const bool lit = (marks[run] & kLit) != 0;
      marks[run] = kUnknown;
      if (!lit && (s.run_lights[run] > 0 || s.run_free[run] > 3)) continue;
      for_each_in_run(s, run, [&](std::int32_t z) {
        const std::int32_t across = other_run(s, run, z);
        forget(marks, across);
        if (s.run_lights[across] > 0 || s.run_free[across] > 2 || s.run_length[across] > kShortRun)
          return;
        for_each_in_run(s, across, [&](std::int32_t u) { forget(marks, other_run(s, across, u)); });
      });
    }
  }
}

}  // namespace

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
  // The runs' marks (see quiet_guess), for the closure alone: with a budget
  // the guesses tried, and so the work spent, stay as they are. Learned
  // clauses could act on the cross too, so none may be there.
  std::uint8_t* marks = nullptr;
  if (!bounded && s.watch == nullptr) {
    marks = static_cast<std::uint8_t*>(allocate_block(static_cast<std::size_t>(s.runs)));
    if (marks != nullptr) std::fill(marks, marks + s.runs, kUnknown);
  }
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
      if (marks != nullptr && is_light(guess) && quiet_guess(s, marks, cell)) {
        ++s.counts.quiet;
#ifndef NDEBUG
        // Small boards try it all the same: it holds, and writes its cross
        // and nothing more.
        if (s.size <= EngineState::kCheckedCells) {
          const std::int32_t cross =
              s.run_free[s.row_run[cell]] + s.run_free[s.column_run[cell]] - 1;
          s.new_level();
          s.assign(guess, kDecision, 0);
          const bool holds = s.propagate();
          assert(holds && s.trail_size - s.level_start[1] == cross);
          s.backtrack(0);
        }
#endif
        continue;
      }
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
      const std::int32_t from = s.trail_size - 1;
      if (!s.propagate()) {
        s.unsolvable = true;
        release_block(marks);
        release_block(held);
        return false;
      }
      if (marks != nullptr) forget_around(s, marks, from);
      unchanged = 0;
      ++settled;
      break;
    }
  }
  release_block(marks);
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
