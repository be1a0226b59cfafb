// Propagation: every write is followed by the rules it can set off.
//
//   a light       every free cell of its two runs gets no light;
//   no light      a cell of one of its runs that has one free cell left to
//                 light it gets that light (none left: a conflict);
//   either        each numbered wall beside it is judged again (below);
//                 each learned clause watching the literal it falsified.
//
// A numbered wall with number n, L lights and F free cells beside it:
//   L > n, L + F < n                 conflict
//   L == n                           the free cells get no light
//   L + F == n                       the free cells get a light
//   L + F == n + 1                   a diagonal cell between two free
//                                    neighbours gets no light: it would
//                                    light both
//   n - L == 1, two free neighbours  as the numbered wall on the diagonal
//   round a diagonal cell D          between them demands: D = 1 keeps its
//                                    two far neighbours dark when the wall's
//                                    other neighbours are settled; D = 2 the
//                                    cell beyond D; D = 3 lights both far
//                                    neighbours and darkens the wall's
//                                    other neighbours
//
// Every write keeps its reason (engine::Why) so that conflict analysis can
// ask, later, which earlier writes forced it: the reason's literals are those
// written before it (lower trail position), which is what the counts held
// when the rule fired, because counts change at the write, not when the
// write is propagated.
#include "solver/engine_state.h"

namespace akari {

using namespace engine;

namespace {

template <class Visit>
void for_each_in_run(const EngineState& s, std::int32_t run, Visit visit) {
  const std::int32_t step = s.run_step(run);
  std::int32_t cell = s.run_first[run];
  for (std::int32_t k = s.run_length[run]; k > 0; --k, cell += step) visit(cell);
}

bool free_open(const EngineState& s, std::int32_t cell) {
  return s.open(cell) && s.value[cell] == 0;
}

void add_conflict(EngineState& s, Literal literal) { s.conflict[s.conflict_size++] = literal; }

void force(EngineState& s, Literal literal, Why cause, std::int32_t source) {
  s.assign(literal, cause, source);
  ++s.counts.propagations;
}

// Cell y must be lit. Lit already, or two or more free cells can still do it:
// nothing to do.
bool judge_cover(EngineState& s, std::int32_t y) {
  const std::int32_t row = s.row_run[y], column = s.column_run[y];
  if (s.run_lights[row] + s.run_lights[column] > 0) return true;
  const std::int32_t sources = s.run_free[row] + s.run_free[column] - (s.value[y] == 0 ? 1 : 0);
  if (sources >= 2) return true;
  if (sources == 0) {
    s.conflict_size = 0;
    add_conflict(s, no_light_on(y));
    for (const std::int32_t run : {row, column})
      for_each_in_run(s, run, [&](std::int32_t z) {
        if (z != y) add_conflict(s, no_light_on(z));
      });
    return false;
  }
  std::int32_t source = -1;
  for (const std::int32_t run : {row, column})
    for_each_in_run(s, run, [&](std::int32_t z) {
      if (s.value[z] == 0) source = z;
    });
  force(s, light_on(source), kCover, y);
  return true;
}

bool judge_wall(EngineState& s, std::int32_t wall) {
  const std::int32_t n = s.board[wall];
  const std::int32_t lights = s.wall_lights[wall], free = s.wall_free[wall];
  const std::int32_t stride = s.stride;
  const std::int32_t up = wall - stride, right = wall + 1, down = wall + stride, left = wall - 1;
  if (lights > n || lights + free < n) {
    s.conflict_size = 0;
    for (const std::int32_t cell : {up, right, down, left}) {
      if (!s.open(cell)) continue;
      if (lights > n && s.value[cell] == 1) add_conflict(s, light_on(cell));
      if (lights <= n && s.value[cell] == -1) add_conflict(s, no_light_on(cell));
    }
    return false;
  }
  if (free == 0) return true;
  if (lights == n) {
    for (const std::int32_t cell : {up, right, down, left})
      if (free_open(s, cell)) force(s, no_light_on(cell), kWallLight, wall);
    return true;
  }
  if (lights + free == n) {
    for (const std::int32_t cell : {up, right, down, left})
      if (free_open(s, cell)) force(s, light_on(cell), kWallFalse, wall);
    return true;
  }
  if (lights + free == n + 1) {
    struct Corner {
      std::int32_t a, b, diagonal;
    };
    const Corner corners[4] = {
        {up, left, up - 1}, {up, right, up + 1}, {down, left, down - 1}, {down, right, down + 1}};
    for (const Corner& k : corners)
      if (free_open(s, k.a) && free_open(s, k.b) && free_open(s, k.diagonal))
        force(s, no_light_on(k.diagonal), kWallFalse, wall);
  }
  if (n - lights == 1) {
    // (vertical step, horizontal step) of each diagonal.
    const std::int32_t steps[4][2] = {{-stride, 1}, {stride, 1}, {stride, -1}, {-stride, -1}};
    for (const auto& step : steps) {
      const std::int32_t v = step[0], h = step[1];
      if (!free_open(s, wall + v) || !free_open(s, wall + h)) continue;
      const std::int32_t diagonal = wall + v + h;
      const std::int32_t far_row = diagonal + v, far_column = diagonal + h;
      switch (s.board[diagonal]) {
        case CLUE_1:
          if (free_open(s, wall - v) || free_open(s, wall - h)) break;
          for (const std::int32_t cell : {far_row, far_column})
            if (free_open(s, cell)) force(s, no_light_on(cell), kWallFalse, wall);
          break;
        case CLUE_2:
          if (free_open(s, diagonal + v + h))
            force(s, no_light_on(diagonal + v + h), kWallLight, wall);
          break;
        case CLUE_3:
          for (const std::int32_t cell : {wall - v, wall - h})
            if (free_open(s, cell)) force(s, no_light_on(cell), kWallLight, wall);
          for (const std::int32_t cell : {far_row, far_column})
            if (free_open(s, cell)) force(s, light_on(cell), kWallLight, wall);
          break;
        default:
          break;
      }
    }
  }
  return true;
}

// The light at x leaves the rest of its two runs dark.
bool after_light(EngineState& s, std::int32_t x) {
  for (const std::int32_t run : {s.row_run[x], s.column_run[x]}) {
    if (s.run_lights[run] > 1) {
      s.conflict_size = 0;
      add_conflict(s, light_on(x));
      for_each_in_run(s, run, [&](std::int32_t z) {
        if (z != x && s.value[z] == 1 && s.conflict_size == 1) add_conflict(s, light_on(z));
      });
      return false;
    }
    for_each_in_run(s, run, [&](std::int32_t z) {
      if (s.value[z] == 0) force(s, no_light_on(z), kRun, x);
    });
  }
  return true;
}

// One source fewer for the cells of x's runs. A cell can be left with at most
// one only where its run has at most one free cell left (see judge_cover).
bool after_no_light(EngineState& s, std::int32_t x) {
  for (const std::int32_t run : {s.row_run[x], s.column_run[x]}) {
    if (s.run_lights[run] > 0 || s.run_free[run] > 1) continue;
    const std::int32_t step = s.run_step(run);
    std::int32_t cell = s.run_first[run];
    for (std::int32_t k = s.run_length[run]; k > 0; --k, cell += step)
      if (!judge_cover(s, cell)) return false;
  }
  return true;
}

// Two watched literals per learned clause; `falsified` has just become false.
bool judge_clauses(EngineState& s, Literal falsified) {
  std::int32_t* link = &s.watch[falsified];
  while (*link != kNoWatch) {
    const std::int32_t node = *link;
    const std::int32_t w = node & 1;
    std::int32_t* clause = s.arena + (node >> 1);
    Literal* literals = clause + kClauseLiterals;
    const Literal other = literals[1 - w];
    if (s.literal_value(other) == 1) {
      link = &clause[kClauseNext + w];
      continue;
    }
    bool moved = false;
    for (std::int32_t k = 2; k < clause[kClauseSize]; ++k) {
      if (s.literal_value(literals[k]) == -1) continue;
      literals[w] = literals[k];
      literals[k] = falsified;
      *link = clause[kClauseNext + w];
      clause[kClauseNext + w] = s.watch[literals[w]];
      s.watch[literals[w]] = node;
      moved = true;
      break;
    }
    if (moved) continue;
    link = &clause[kClauseNext + w];
    if (s.literal_value(other) == -1) {
      s.conflict_size = 0;
      for (std::int32_t k = 0; k < clause[kClauseSize]; ++k) add_conflict(s, negation(literals[k]));
      return false;
    }
    force(s, other, kClause, node >> 1);
  }
  return true;
}

}  // namespace

bool EngineState::propagate() {
  while (propagated < trail_size) {
    const std::int32_t x = trail[propagated++];
    const bool light = value[x] == 1;
    if (!(light ? after_light(*this, x) : after_no_light(*this, x))) return false;
    for (const std::int32_t n : {x - stride, x + 1, x + stride, x - 1})
      if (numbered(n) && !judge_wall(*this, n)) return false;
    if (watch != nullptr && !judge_clauses(*this, light ? no_light_on(x) : light_on(x)))
      return false;
  }
  return true;
}

bool EngineState::settle_all() {
  for (std::int32_t i = 0; i < size; ++i) {
    if (numbered(i) && !judge_wall(*this, i)) return false;
    if (open(i) && !judge_cover(*this, i)) return false;
    if (!propagate()) return false;
  }
  return true;
}

}  // namespace akari
