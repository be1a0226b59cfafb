// A position judged: its broken rules read off the marks, the puzzle's
// solutions and the marks' agreement with them from the search engine under
// assumptions, and the next step from the step explainer.
//
// The engine is loaded once, with the puzzle alone (every open cell free),
// and keeps what it learns between the questions, which all go to it as
// assumptions or clauses:
//   1. solve()                          the greatest solution S1, or none
//   2. clause "not S1", solve()         a second solution S2: one or several
//   3. the marks as assumptions         completable (asked only with several
//                                       solutions, neither S1 nor S2 keeping
//                                       every mark)
//   4. each mark as an assumption       a mistake when none answers (skipped
//                                       for a mark a solution found so far
//                                       keeps, and with exactly one solution)
// The clause of 2 stays for 3 and 4: a mark S1 keeps is never asked about,
// and the marks' own question only where S1 does not keep them all.
#include <algorithm>
#include <array>
#include <cstddef>
#include <new>
#include <utility>

#include "akari/hint.h"
#include "explain/explain.h"
#include "explain/report.h"
#include "hint/position.h"
#include "puzzle/puzzle.h"
#include "solver/engine.h"

namespace akari::hint {

std::vector<CellCode> position_board(const Puzzle& p) {
  std::vector<CellCode> board = frame(p).cells;
  const std::int32_t stride = p.width + 2;
  std::size_t k = 0;
  for (std::int32_t r = 1; r <= p.height; ++r)
    for (std::int32_t c = 1; c <= p.width; ++c, ++k) {
      CellCode& code = board[static_cast<std::size_t>(r * stride + c)];
      if (code <= WALL) continue;
      const Mark mark = p.marks.empty() ? Mark::kNone : p.marks[k];
      if (code == LIGHT || mark == Mark::kLight) {
        code = LIGHT;
      } else if (code == LIT || code == NO_LIGHT || mark == Mark::kNoLight) {
        code = NO_LIGHT;
      } else {
        code = UNDECIDED;
      }
    }
  return board;
}

const char* status_name(Status status) {
  switch (status) {
    case Status::kUnsolvable:
      return "unsolvable";
    case Status::kBroken:
      return "broken";
    case Status::kSolved:
      return "solved";
    case Status::kOffTrack:
      return "off track";
    case Status::kInProgress:
      return "in progress";
  }
  return "unsolvable";
}

const char* rule_name(Rule rule) {
  switch (rule) {
    case Rule::kLightsSeeEachOther:
      return "lights-see-each-other";
    case Rule::kNumberOverfull:
      return "number-overfull";
    case Rule::kNumberStarved:
      return "number-starved";
    case Rule::kCellUnlit:
      return "cell-unlit";
  }
  return "cell-unlit";
}

namespace {

std::size_t idx(std::int32_t i) { return static_cast<std::size_t>(i); }

// The position on the framed board (board.h): `puzzle` holds the walls and
// every open cell UNDECIDED, `position` the marks as LIGHT and NO_LIGHT, as
// the step explainer reads them.
struct Layout {
  std::int32_t width = 0, height = 0, stride = 0;
  std::vector<CellCode> puzzle, position;
  std::vector<std::int32_t> marks;  // marked cells, row-major

  explicit Layout(const Puzzle& p)
      : width(p.width), height(p.height), stride(p.width + 2), position(position_board(p)) {
    puzzle = position;
    for (std::size_t i = 0; i < position.size(); ++i) {
      if (position[i] <= WALL) continue;
      puzzle[i] = UNDECIDED;
      if (position[i] != UNDECIDED) marks.push_back(static_cast<std::int32_t>(i));
    }
  }

  Cell cell(std::int32_t i) const { return {i / stride, i % stride}; }
  bool open(std::int32_t i) const { return puzzle[idx(i)] > WALL; }
  bool light(std::int32_t i) const { return position[idx(i)] == LIGHT; }
  std::array<std::int32_t, 4> around(std::int32_t i) const {
    return {i - stride, i + 1, i + stride, i - 1};
  }
};

// The rules the marks break. A stretch is a run of open cells along a row or
// a column; a cell sees exactly the cells of its two stretches.
std::vector<Broken> broken_rules(const Layout& b) {
  const std::size_t size = b.puzzle.size();
  std::vector<std::int32_t> row(size, -1), column(size, -1);
  std::vector<std::vector<std::int32_t>> lights;  // per stretch, in order along it
  // Each line of cells, cut at the walls.
  for (const bool across : {true, false}) {
    std::vector<std::int32_t>& id = across ? row : column;
    const std::int32_t lines = across ? b.height : b.width;
    const std::int32_t length = across ? b.width : b.height;
    for (std::int32_t line = 1; line <= lines; ++line) {
      std::int32_t current = -1;
      for (std::int32_t k = 1; k <= length; ++k) {
        const std::int32_t i = across ? line * b.stride + k : k * b.stride + line;
        if (!b.open(i)) {
          current = -1;
          continue;
        }
        if (current < 0) {
          current = static_cast<std::int32_t>(lights.size());
          lights.emplace_back();
        }
        id[idx(i)] = current;
        if (b.light(i)) lights[idx(current)].push_back(i);
      }
    }
  }

  const auto lit = [&](std::int32_t i) {
    return !lights[idx(row[idx(i)])].empty() || !lights[idx(column[idx(i)])].empty();
  };
  const auto free = [&](std::int32_t i) {
    return b.open(i) && b.position[idx(i)] == UNDECIDED && !lit(i);
  };
  std::vector<std::int32_t> free_in(lights.size(), 0);
  for (std::size_t i = 0; i < size; ++i)
    if (free(static_cast<std::int32_t>(i))) {
      ++free_in[idx(row[i])];
      ++free_in[idx(column[i])];
    }

  std::vector<Broken> out;
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
  for (const std::vector<std::int32_t>& along : lights)
    for (std::size_t k = 1; k < along.size(); ++k) pairs.emplace_back(along[k - 1], along[k]);
  std::sort(pairs.begin(), pairs.end());
  for (const auto& [a, c] : pairs)
    out.push_back({Rule::kLightsSeeEachOther, {b.cell(a), b.cell(c)}, {}});

  std::vector<Broken> starved, unlit;
  for (std::int32_t r = 1; r <= b.height; ++r)
    for (std::int32_t c = 1; c <= b.width; ++c) {
      const std::int32_t i = r * b.stride + c;
      const CellCode code = b.puzzle[idx(i)];
      if (code <= CLUE_4) {
        std::vector<Cell> around_lights;
        std::int32_t frees = 0;
        for (const std::int32_t k : b.around(i)) {
          if (b.light(k)) around_lights.push_back(b.cell(k));
          frees += free(k) ? 1 : 0;
        }
        std::sort(around_lights.begin(), around_lights.end(), [](Cell x, Cell y) {
          return std::pair(x.row, x.column) < std::pair(y.row, y.column);
        });
        const auto n = static_cast<std::int32_t>(around_lights.size());
        if (n > code) {
          Broken o{Rule::kNumberOverfull, {b.cell(i)}, {}};
          o.cells.insert(o.cells.end(), around_lights.begin(), around_lights.end());
          out.push_back(std::move(o));
        } else if (n + frees < code) {
          starved.push_back({Rule::kNumberStarved, {b.cell(i)}, {}});
        }
      } else if (code > WALL && !lit(i) && free_in[idx(row[idx(i)])] == 0 &&
                 free_in[idx(column[idx(i)])] == 0) {
        unlit.push_back({Rule::kCellUnlit, {b.cell(i)}, {}});
      }
    }
  // Overfull numbers were put in row-major order already, after the pairs.
  for (auto* more : {&starved, &unlit})
    for (Broken& x : *more) out.push_back(std::move(x));

  for (Broken& x : out) {
    explain::Conflict conflict;
    conflict.fault = x.rule == Rule::kLightsSeeEachOther ? explain::Fault::kLightsSeeEachOther
                     : x.rule == Rule::kNumberOverfull   ? explain::Fault::kNumberOverfull
                     : x.rule == Rule::kNumberStarved    ? explain::Fault::kNumberStarved
                                                         : explain::Fault::kCellUnlit;
    for (const Cell& c : x.cells) conflict.subject.push_back({c.row, c.column});
    x.text = explain::conflict_text(conflict, b.width, b.position);
  }
  return out;
}

// A step as akari/explain.h gives it.
ExplainedStep public_step(const explain::Step& s, const Layout& b) {
  ExplainedStep out;
  out.rule = explain::rule_name(s.rule);
  out.tier = static_cast<Tier>(s.tier);
  for (const explain::Settled& c : s.cells)
    (c.light ? out.lights : out.none).push_back({c.cell.row, c.cell.column});
  for (const explain::Cell& c : s.because) out.because.push_back({c.row, c.column});
  out.text = explain::step_text(s, b.width, b.position);
  return out;
}

// The lights of the engine's solution, one a framed cell.
std::vector<bool> lights_of(const Layout& b, const Engine& engine) {
  std::vector<bool> lights(b.puzzle.size(), false);
  for (std::size_t i = 0; i < lights.size(); ++i)
    if (b.open(static_cast<std::int32_t>(i)))
      lights[i] = engine.light_at(static_cast<std::int32_t>(i));
  return lights;
}

// What the engine says of the puzzle and the marks (steps 1-4 above).
// Returns false when memory ran out.
bool search(const Layout& b, bool broken, bool want_mistakes, Assessment& a) {
  Engine engine;
  if (!engine.load(b.width, b.height, b.stride, b.puzzle.data())) return false;
  std::vector<std::vector<bool>> known;
  const auto solve = [&](const std::vector<Literal>& assumptions, bool& found) {
    const Outcome outcome = engine.solve(assumptions.data(), assumptions.size());
    found = outcome == Outcome::kSolved;
    if (found) known.push_back(lights_of(b, engine));
    return outcome != Outcome::kOutOfMemory;
  };
  const auto keeps = [&](const std::vector<bool>& lights, std::int32_t mark) {
    return lights[idx(mark)] == b.light(mark);
  };
  const auto literal = [&](std::int32_t mark) {
    return b.light(mark) ? light_on(mark) : no_light_on(mark);
  };

  bool found = false;
  if (!solve({}, found)) return false;
  if (!found) {
    a.solutions = Solutions::kNone;
    return true;
  }
  std::vector<Literal> other;  // "one of S1's lights is off": excludes S1 alone
  for (std::size_t i = 0; i < known[0].size(); ++i)
    if (known[0][i]) other.push_back(no_light_on(static_cast<std::int32_t>(i)));
  // Without a light, S1 is the board without open cells: the only solution.
  if (!other.empty()) {
    if (!engine.add_clause(other.data(), other.size())) return false;
    if (!solve({}, found)) return false;
  }
  a.solutions = known.size() > 1 ? Solutions::kSeveral : Solutions::kOne;

  const auto kept_by_known = [&](std::int32_t mark) {
    return std::any_of(known.begin(), known.end(),
                       [&](const std::vector<bool>& s) { return keeps(s, mark); });
  };
  if (!broken) {
    a.completable = std::any_of(known.begin(), known.end(), [&](const std::vector<bool>& s) {
      return std::all_of(b.marks.begin(), b.marks.end(),
                         [&](std::int32_t m) { return keeps(s, m); });
    });
    // With one solution, S1 keeping every mark is the whole question.
    if (!a.completable && a.solutions == Solutions::kSeveral) {
      std::vector<Literal> all;
      for (const std::int32_t m : b.marks) all.push_back(literal(m));
      if (!solve(all, a.completable)) return false;
    }
  }

  if (!want_mistakes) return true;
  for (const std::int32_t m : b.marks) {
    if (kept_by_known(m)) continue;
    bool shared = false;
    if (a.solutions == Solutions::kSeveral && !solve({literal(m)}, shared)) return false;
    if (!shared) a.mistakes.push_back(b.cell(m));
  }
  return true;
}

bool solved(const Layout& b, const std::vector<Broken>& broken) {
  if (!broken.empty()) return false;
  // Nothing broken: every number is met once no cell is free, and a cell is
  // free unless marked or lit. So the lights solve the puzzle when every open
  // cell is lit.
  for (std::int32_t r = 1; r <= b.height; ++r)
    for (std::int32_t c = 1; c <= b.width; ++c) {
      const std::int32_t i = r * b.stride + c;
      if (!b.open(i) || b.light(i)) continue;
      bool lit = false;
      for (const std::int32_t step : {-b.stride, 1, b.stride, -1})
        for (std::int32_t k = i + step; !lit && b.open(k); k += step) lit = b.light(k);
      if (!lit) return false;
    }
  return true;
}

// The next step, or the walkthrough, from an in-progress position.
bool walk(const Layout& b, const Options& options, Assessment& a) {
  explain::ExplainOptions explain_options;
  explain_options.max_steps = options.steps ? 0 : 1;
  const explain::Walkthrough w = explain::explain(b.width, b.height, b.position, explain_options);
  if (w.outcome == explain::Outcome::kOutOfMemory) return false;
  if (!w.steps.empty()) a.next = public_step(w.steps.front(), b);
  if (options.steps)
    for (const explain::Step& s : w.steps) a.steps.push_back(public_step(s, b));
  a.end = explain::ending_text(w, b.width, b.position);
  return true;
}

}  // namespace

bool assess(const Puzzle& position, const Options& options, Assessment& assessment) {
  try {
    Assessment a;
    const Layout b(position);
    a.broken = broken_rules(b);
    if (!search(b, !a.broken.empty(), options.mistakes, a)) return false;
    if (a.solutions == Solutions::kNone) {
      a.status = Status::kUnsolvable;
    } else if (!a.broken.empty()) {
      a.status = Status::kBroken;
    } else if (solved(b, a.broken)) {
      a.status = Status::kSolved;
    } else if (!a.completable) {
      a.status = Status::kOffTrack;
    } else {
      a.status = Status::kInProgress;
      if (!walk(b, options, a)) return false;
    }
    assessment = std::move(a);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace akari::hint
