#include "generate/generator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

#ifdef AKARI_THREADS
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#endif

#include "explain/explain.h"
#include "generate/random.h"
#include "solver/engine.h"
#include "solver/free_search.h"

namespace akari::generate {

namespace {

using check::Level;
// Per cell, 1 or 0: quicker to read and write than a std::vector<bool>.
using Marks = std::vector<std::uint8_t>;
using check::Outcome;

std::size_t idx(std::int32_t i) { return static_cast<std::size_t>(i); }

// choose_numbers(): from one part of another solution, numbers more than
// this many rows or columns apart.
constexpr std::int32_t kSpread = 3;
// certify_in_batches(): the numbers of a batch more than this many rows or
// columns apart, and how many batches a number goes into at most.
constexpr std::int32_t kApart = 12;
constexpr std::int32_t kTries = 3;
// raise_around(): how far around a number the search looks first.
constexpr std::int32_t kAround = 3;
// rules_leave_enough(): how many cells the rules must leave undecided, at
// the three checks of an attempt at the search level, as a count that is
// enough on larger boards and a share of the open cells (numerator,
// denominator) that is enough on smaller ones.
struct Undecided {
  std::int64_t count, share_num, share_den;
};
// Every wall numbered, before the walls settle and after; then only the
// chosen numbers.
constexpr Undecided kDrawnLayout{40, 2, 5}, kSettledLayout{13, 3, 20}, kChosenNumbers{20, 1, 4};
// keep_needed_numbers(): how many numbers found needed become units at once.
constexpr std::size_t kUnitsAtOnce = 32;

// Marks on the cells of a board around chosen cells: whether a cell lies
// within a square around one of them.
class Neighbourhoods {
 public:
  explicit Neighbourhoods(const FramedBoard& p) : p_(p), marked_(p.cells.size(), false) {}

  bool marked(std::int32_t i) const { return marked_[idx(i)]; }

  // Marks the cells at most `radius` rows and columns away from i.
  void mark(std::int32_t i, std::int32_t radius) {
    const std::int32_t r = i / p_.stride, c = i % p_.stride;
    for (std::int32_t rr = std::max(1, r - radius); rr <= std::min(p_.height, r + radius); ++rr)
      for (std::int32_t cc = std::max(1, c - radius); cc <= std::min(p_.width, c + radius); ++cc) {
        const std::int32_t j = p_.at(rr, cc);
        if (!marked_[idx(j)]) {
          marked_[idx(j)] = true;
          list_.push_back(j);
        }
      }
  }

  void clear() {
    for (const std::int32_t j : list_) marked_[idx(j)] = false;
    list_.clear();
  }

 private:
  const FramedBoard& p_;
  Marks marked_;
  std::vector<std::int32_t> list_;
};

class Attempt {
 public:
  Attempt(const Options& o, std::uint64_t seed)
      : o_(o), rng_(seed), p_(FramedBoard::open(o.width, o.height)), lights_(p_.cells.size(), 0) {}

  Result run(Generated& out) {
    place_walls();
    complete_lights();
    number_walls();
    if (by_reasoning()) {
      bool settled = false;
      while (!settled) {
        std::vector<std::int32_t> candidates;
        unsettled_cells(settled, candidates);
        if (settled) break;
        // Sound reasoning on a puzzle with a solution always leaves a cell
        // open when it is stuck; this only guards the draw below.
        if (candidates.empty()) return Result::kNotFound;
        add_wall(candidates);
      }
      remove_numbers();
    } else {
      const bool search_level = o_.target == Target::kSearch;
      if (search_level && !rules_leave_enough(p_, kDrawnLayout)) return Result::kNotFound;
      if (!settle_walls()) return Result::kOutOfMemory;
      if (search_level && !rules_leave_enough(p_, kSettledLayout)) return Result::kNotFound;
      if (!choose_numbers()) return Result::kOutOfMemory;
      if (search_level && !rules_leave_enough(chosen_puzzle(), kChosenNumbers))
        return Result::kNotFound;
      if (!keep_needed_numbers()) return Result::kOutOfMemory;
    }
    const Level level = check::reasoning_level(p_);
    if (!level_wanted(level)) return Result::kNotFound;
    if (o_.tier != 0 && walkthrough(explain::Tier::kGuess).difficulty.tier != o_.tier)
      return Result::kNotFound;
    out.puzzle = unframe(p_);
    out.solution.assign(lights_.begin(), lights_.end());
    out.level = level;
    return Result::kMade;
  }

 private:
  // At most four cells, without the allocation of a vector: orbit() is
  // asked for every cell of every attempt.
  struct Orbit {
    std::array<std::int32_t, 4> cells;
    std::size_t size = 0;
    const std::int32_t* begin() const { return cells.data(); }
    const std::int32_t* end() const { return cells.data() + size; }
  };

  // The cells that rotation maps `i` to, itself first.
  Orbit orbit(std::int32_t i) const {
    const std::int32_t r = i / p_.stride - 1, c = i % p_.stride - 1;
    const std::int32_t w = o_.width, h = o_.height;
    Orbit cells;
    cells.cells[cells.size++] = i;
    auto add = [&](std::int32_t rr, std::int32_t cc) {
      const std::int32_t j = p_.at(rr + 1, cc + 1);
      if (std::find(cells.begin(), cells.end(), j) == cells.end()) cells.cells[cells.size++] = j;
    };
    if (o_.symmetry != Symmetry::kNone) add(h - 1 - r, w - 1 - c);
    if (o_.symmetry == Symmetry::kQuarterTurn) {  // square: w == h
      add(c, w - 1 - r);
      add(w - 1 - c, r);
    }
    return cells;
  }

  // The open cells of p_ in index order, into `cells`.
  void list_open_cells(std::vector<std::int32_t>& cells) const {
    cells.clear();
    for (std::int32_t r = 1; r <= p_.height; ++r)
      for (std::int32_t c = 1; c <= p_.width; ++c)
        if (p_.is_open(p_.at(r, c))) cells.push_back(p_.at(r, c));
  }

  void place_walls() {
    const std::uint64_t threshold = chance_threshold(o_.walls);
    std::vector<bool> drawn(p_.cells.size(), false);
    for (std::int32_t r = 1; r <= p_.height; ++r)
      for (std::int32_t c = 1; c <= p_.width; ++c) {
        const std::int32_t i = p_.at(r, c);
        if (drawn[idx(i)]) continue;
        const Orbit cells = orbit(i);
        const bool wall = rng_.chance(threshold);
        for (const std::int32_t j : cells) {
          drawn[idx(j)] = true;
          if (wall) p_.cells[idx(j)] = WALL;
        }
      }
  }

  // Keeps the lights there are (walls only ever split stretches, so they
  // never come to see each other) and lights every dark open cell, in random
  // order, by a light of its own.
  void complete_lights() {
    Marks& lit = lit_;
    lit.assign(p_.cells.size(), 0);
    const std::int32_t s = p_.stride;
    auto shine = [&](std::int32_t i) {
      lit[idx(i)] = 1;
      for (const std::int32_t step : {-s, 1, s, -1})
        for (std::int32_t j = i + step; p_.is_open(j); j += step) lit[idx(j)] = 1;
    };
    std::vector<std::int32_t>& cells = shuffled_;
    list_open_cells(cells);
    for (const std::int32_t i : cells)
      if (lights_[idx(i)]) shine(i);
    rng_.shuffle(cells);
    for (const std::int32_t i : cells)
      if (lit[idx(i)] == 0) {
        lights_[idx(i)] = 1;
        shine(i);
      }
  }

  void number_walls() {
    const std::int32_t s = p_.stride;
    for (std::int32_t r = 1; r <= p_.height; ++r)
      for (std::int32_t c = 1; c <= p_.width; ++c) {
        const std::int32_t i = p_.at(r, c);
        if (p_.is_open(i)) continue;
        CellCode n = 0;
        for (const std::int32_t j : {i - s, i + 1, i + s, i - 1}) n += lights_[idx(j)] ? 1 : 0;
        p_.cells[idx(i)] = n;
      }
  }

  // Tiers 1-3 are reasoning too: the explainer up to that tier settles the
  // puzzle, as the sweeps do for the levels. Tiers 4 and 5 take the road of
  // uniqueness, and the tier is judged at the end.
  bool by_tier() const { return o_.tier >= 1 && o_.tier <= 3; }

  bool by_reasoning() const {
    return o_.target == Target::kRules || o_.target == Target::kLookahead || by_tier();
  }

  explain::Walkthrough walkthrough(explain::Tier max_tier) const {
    explain::ExplainOptions options;
    options.max_tier = max_tier;
    return explain::explain(p_.width, p_.height, p_.cells, options);
  }

  // Whether the explainer up to the wanted tier solves the puzzle; if not,
  // the cells it left without a light or unlit.
  void unexplained_cells(bool& settled, std::vector<std::int32_t>& candidates) const {
    const explain::Walkthrough w = walkthrough(static_cast<explain::Tier>(o_.tier));
    settled = w.outcome == explain::Outcome::kSolved;
    std::vector<bool> decided(p_.cells.size(), false), lit(p_.cells.size(), false);
    for (const explain::Step& step : w.steps)
      for (const explain::Settled& s : step.cells) {
        const std::int32_t i = p_.at(s.cell.row, s.cell.column);
        decided[idx(i)] = true;
        if (!s.light) continue;
        lit[idx(i)] = true;
        for (const std::int32_t d : {-p_.stride, 1, p_.stride, -1})
          for (std::int32_t j = i + d; p_.is_open(j); j += d) decided[idx(j)] = lit[idx(j)] = true;
      }
    for (std::size_t i = 0; i < p_.cells.size(); ++i)
      if (p_.is_open(static_cast<std::int32_t>(i)) && (!decided[i] || !lit[i]))
        candidates.push_back(static_cast<std::int32_t>(i));
  }

  // Whether the reasoning of the wanted level settles the puzzle; if not,
  // the cells it left undecided.
  void unsettled_cells(bool& settled, std::vector<std::int32_t>& candidates) {
    if (by_tier()) return unexplained_cells(settled, candidates);
    std::vector<CellCode> board = p_.cells;
    Outcome outcome = check::sweep_rules(p_, board);
    if (outcome == Outcome::kStuck && o_.target == Target::kLookahead)
      outcome = check::sweep_lookahead(p_, board);
    settled = outcome == Outcome::kSolved;
    for (std::size_t i = 0; i < board.size(); ++i)
      if (board[i] == UNDECIDED || board[i] == NO_LIGHT)
        candidates.push_back(static_cast<std::int32_t>(i));
  }

  // A random candidate, preferring cells without a light of the solution.
  std::int32_t pick_wall(const std::vector<std::int32_t>& candidates) {
    std::vector<std::int32_t> dark;
    for (const std::int32_t i : candidates)
      if (!lights_[idx(i)]) dark.push_back(i);
    const std::vector<std::int32_t>& from = dark.empty() ? candidates : dark;
    return from[static_cast<std::size_t>(rng_.below(from.size()))];
  }

  // Walls up a random candidate (and its partners).
  void add_wall(const std::vector<std::int32_t>& candidates) {
    const std::int32_t chosen = pick_wall(candidates);
    for (const std::int32_t j : orbit(chosen)) {
      p_.cells[idx(j)] = WALL;
      lights_[idx(j)] = 0;
    }
    complete_lights();
    number_walls();
  }

  bool level_wanted(Level level) const {
    switch (o_.target) {
      case Target::kAny:
        return true;
      case Target::kRules:
        return level == Level::kRules;
      case Target::kLookahead:
        return level == Level::kLookahead;
      case Target::kSearch:
        return level == Level::kSearch;
    }
    return false;
  }

  // Whether the reasoning of the wanted level still settles the puzzle.
  bool still_good() const {
    if (by_tier() &&
        walkthrough(static_cast<explain::Tier>(o_.tier)).outcome != explain::Outcome::kSolved)
      return false;
    if (o_.target != Target::kRules && o_.target != Target::kLookahead) return true;
    const Level level = check::reasoning_level(p_);
    return level == Level::kRules ||
           (o_.target == Target::kLookahead && level == Level::kLookahead);
  }

  // Whether the rules alone leave undecided, on puzzle q, at least
  // enough.count cells or the share enough.share_num / enough.share_den of
  // the open cells, whichever is fewer. An attempt at the search level asks
  // it three times, and gives up at the first no. A puzzle that needs search
  // comes of few layouts (another order of taking numbers away from them
  // mostly ends in one too), and the rules leave much undecided on those
  // layouts even with every wall numbered; taking numbers away only leaves
  // the rules less to go on. Each check spares what follows it to most
  // attempts at the cost of one sweep. At 10x10, over 4,000,000 attempts
  // (209 puzzles that need search without the first two checks):
  //  - kDrawnLayout, every wall of the first layout numbered: passed 44% of
  //    the attempts, the settling of the walls spared to the others;
  //  - kSettledLayout, every wall numbered once the walls have settled:
  //    then 14%, the choice of numbers spared to the others;
  //  - kChosenNumbers, on the chosen numbers: then 13%, the questions of
  //    keep_needed_numbers() and the check of the level spared to the rest.
  // Together they kept 148 of the 209 puzzles, and the processor time per
  // puzzle fell to 0.6 times what the third check alone took; at 8x8 to
  // 0.64, at 15x15 to 0.82. Either of the first two checks alone did less.
  // Asking for more cells at them kept fewer puzzles for little gain, and
  // choosing the numbers again on a layout that passed them gained 5%. On
  // larger boards the place that needs search is one among many, so a
  // count of cells bounds the share: at 15x15, 20 cells on the chosen
  // numbers passed 51% of 200,000 attempts and 48 of their 55 such
  // puzzles, where a quarter would have kept about 72%.
  static bool rules_leave_enough(const FramedBoard& q, const Undecided& enough) {
    std::vector<CellCode> board = q.cells;
    check::sweep_rules(q, board);
    std::int64_t open = 0, undecided = 0;
    for (std::size_t i = 0; i < board.size(); ++i)
      if (q.is_open(static_cast<std::int32_t>(i))) {
        ++open;
        undecided += board[i] == UNDECIDED ? 1 : 0;
      }
    return undecided >= enough.count || enough.share_den * undecided >= enough.share_num * open;
  }

  // The number the solution gives wall w.
  CellCode lights_beside(const Marks& lights, std::int32_t w) const {
    CellCode n = 0;
    for (const std::int32_t j : {w - p_.stride, w + 1, w + p_.stride, w - 1})
      n += lights[idx(j)] ? 1 : 0;
    return n;
  }

  // The puzzle with only the chosen numbers; the other walls plain.
  FramedBoard chosen_puzzle() const {
    FramedBoard q = p_;
    for (std::size_t i = 0; i < q.cells.size(); ++i)
      if (q.cells[i] <= CLUE_4 && !chosen_[i]) q.cells[i] = WALL;
    return q;
  }

  // Wall w's number as clauses: no n + 1 of its open neighbours all lit, no
  // k - n + 1 of its k open neighbours all dark. With a selector cell s >= 0,
  // each clause holds only while a light is on s.
  bool add_number(FreeSearch& search, std::int32_t w, std::int32_t s = -1) {
    std::int32_t open[4];
    std::int32_t k = 0;
    for (const std::int32_t j : {w - p_.stride, w + 1, w + p_.stride, w - 1})
      if (p_.is_open(j)) open[k++] = j;
    const std::int32_t n = p_.cells[idx(w)];
    for (std::uint32_t subset = 1; subset < (1u << k); ++subset) {
      const auto size = static_cast<std::int32_t>(std::popcount(subset));
      for (const bool lit : {true, false}) {
        if (size != (lit ? n + 1 : k - n + 1)) continue;
        Literal clause[5];
        std::size_t length = 0;
        if (s >= 0) clause[length++] = no_light_on(s);
        for (std::int32_t b = 0; b < k; ++b)
          if (subset >> b & 1) clause[length++] = lit ? no_light_on(open[b]) : light_on(open[b]);
        if (!search.add_clause(clause, length)) return false;
      }
    }
    return true;
  }

  // Numbers the runs of p_ and lists its open cells in index order, for
  // differences().
  void find_runs() {
    row_run_.assign(p_.cells.size(), -1);
    column_run_.assign(p_.cells.size(), -1);
    runs_ = 0;
    list_open_cells(open_);
    for (const std::int32_t i : open_) {
      row_run_[idx(i)] = p_.is_open(i - 1) ? row_run_[idx(i - 1)] : runs_++;
      column_run_[idx(i)] = p_.is_open(i - p_.stride) ? column_run_[idx(i - p_.stride)] : runs_++;
    }
  }

  // The cells where `other`, a solution of the rules, differs from the
  // solution, in parts that can each be put into the solution alone. Two
  // differing cells fall in one part when one rule or number looks at both:
  // they share a run, or they lie in the row run and the column run of one
  // open cell (which either lights), or they are beside one wall. Then every
  // rule and number sees the cells of at most one part, so the solution with
  // one part of `other` put in satisfies each of them as the solution or
  // `other` does, and a number's count changes there by that part alone.
  // Parts come in the order of their first cell, each in index order. Needs
  // find_runs() for the current walls; the parts last until the next call.
  std::span<const std::vector<std::int32_t>> differences(const Marks& other) {
    std::vector<std::int32_t>& parent = parent_;
    parent.assign(p_.cells.size(), -1);
    std::vector<std::int32_t>& first = first_;  // per run: its first differing cell
    first.assign(idx(runs_), -1);
    auto find = [&](std::int32_t x) {
      while (parent[idx(x)] != x) {
        parent[idx(x)] = parent[idx(parent[idx(x)])];
        x = parent[idx(x)];
      }
      return x;
    };
    // The root of a part is its first cell.
    auto unite = [&](std::int32_t a, std::int32_t b) {
      a = find(a);
      b = find(b);
      if (a != b) parent[idx(std::max(a, b))] = std::min(a, b);
    };
    std::vector<std::int32_t>& cells = differing_;
    cells.clear();
    for (const std::int32_t cell : open_) {
      if (other[idx(cell)] == lights_[idx(cell)]) continue;
      cells.push_back(cell);
      parent[idx(cell)] = cell;
      for (const std::int32_t run : {row_run_[idx(cell)], column_run_[idx(cell)]}) {
        std::int32_t& f = first[idx(run)];
        if (f < 0) {
          f = cell;
        } else {
          unite(f, cell);
        }
      }
    }
    for (const std::int32_t x : cells) {
      // The open cells of a row run with differences whose column run has
      // some too, walked once, from the run's first differing cell.
      if (first[idx(row_run_[idx(x)])] == x) {
        for (const std::int32_t step : {-1, 1})
          for (std::int32_t y = step < 0 ? x : x + 1; p_.is_open(y); y += step) {
            const std::int32_t b = first[idx(column_run_[idx(y)])];
            if (b >= 0) unite(x, b);
          }
      }
      for (const std::int32_t w : {x - p_.stride, x + 1, x + p_.stride, x - 1}) {
        if (p_.cells[idx(w)] > CLUE_4) continue;
        for (const std::int32_t j : {w - p_.stride, w + 1, w + p_.stride, w - 1})
          if (p_.is_open(j) && parent[idx(j)] >= 0) unite(x, j);
      }
    }
    std::vector<std::int32_t>& part_of = first;  // per root cell now
    part_of.assign(p_.cells.size(), -1);
    std::size_t count = 0;
    for (const std::int32_t cell : cells) {
      const std::int32_t root = find(cell);
      if (part_of[idx(root)] < 0) {
        part_of[idx(root)] = static_cast<std::int32_t>(count);
        if (count == parts_.size()) parts_.emplace_back();
        parts_[count++].clear();
      }
      parts_[idx(part_of[idx(root)])].push_back(cell);
    }
    return {parts_.data(), count};
  }

  // The numbered walls beside `part` whose count of lights it changes, in
  // index order.
  std::vector<std::int32_t> walls_changed(const std::vector<std::int32_t>& part,
                                          const Marks& other) const {
    std::vector<std::int32_t> walls;
    for (const std::int32_t i : part)
      for (const std::int32_t w : {i - p_.stride, i + 1, i + p_.stride, i - 1})
        if (p_.cells[idx(w)] <= CLUE_4 && lights_beside(other, w) != p_.cells[idx(w)])
          walls.push_back(w);
    std::sort(walls.begin(), walls.end());
    walls.erase(std::unique(walls.begin(), walls.end()), walls.end());
    return walls;
  }

  // Reads the solution the search found; it lasts until the next call.
  // Needs find_runs() for the current walls.
  const Marks& solution_of(const FreeSearch& search) {
    Marks& other = found_;
    other.assign(lights_.size(), 0);
    for (const std::int32_t i : open_) other[idx(i)] = search.found_light(i) ? 1 : 0;
    return other;
  }

  // Walls up cells until the puzzle with every wall numbered is unique.
  // One engine per wall layout: each other solution it finds names a cell
  // to wall up where it differs from the solution, and its differing cells
  // are then held to the solution's values (for this layout only), so that
  // the next one found differs elsewhere. When none is left, the walls go up
  // together (with their partners; lights lost with them are replaced and
  // the numbers recounted) and the engine is loaded again.
  bool settle_walls() {
    for (;;) {
      std::vector<Literal> block;
      for (std::size_t i = 0; i < lights_.size(); ++i)
        if (lights_[i]) block.push_back(no_light_on(static_cast<std::int32_t>(i)));
      if (block.empty()) return true;  // no open cell: the empty solution alone
      find_runs();
      Engine engine;
      if (!engine.load(p_.width, p_.height, p_.stride, p_.cells.data())) return false;
      FreeSearch search(engine);
      if (!search.add_clause(block.data(), block.size())) return false;
      std::vector<std::int32_t> chosen;
      for (;;) {
        const akari::Outcome outcome = search.solve(nullptr, 0);
        if (outcome == akari::Outcome::kOutOfMemory) return false;
        if (outcome == akari::Outcome::kNoSolution) break;
        const Marks& other = solution_of(search);
        for (const std::vector<std::int32_t>& part : differences(other)) {
          chosen.push_back(pick_wall(part));
          for (const std::int32_t i : part) {
            const Literal same = lights_[idx(i)] ? light_on(i) : no_light_on(i);
            if (!search.add_clause(&same, 1)) return false;
          }
        }
      }
      if (chosen.empty()) return true;
      for (const std::int32_t i : chosen)
        for (const std::int32_t j : orbit(i)) {
          p_.cells[idx(j)] = WALL;
          lights_[idx(j)] = 0;
        }
      complete_lights();
      number_walls();
    }
  }

  // Chooses the numbers the unique puzzle keeps, by counterexamples on one
  // engine. It starts from the walls alone, no number, and excludes the
  // solution by a clause; each other solution it finds gets the number of
  // one wall (drawn at random) where it has another count of lights than
  // the solution, as clauses, and the search goes on with what it learned.
  // Every number of the puzzle together makes it unique, so each other
  // solution has such a wall. Each is kept as a witness: the walls where its
  // counts differ. A chosen number that is the only chosen one among a
  // witness's walls is needed: without it, the witness is another solution.
  bool choose_numbers() {
    chosen_.assign(p_.cells.size(), false);
    witnesses_.clear();
    std::vector<Literal> block;
    for (std::size_t i = 0; i < lights_.size(); ++i)
      if (lights_[i]) block.push_back(no_light_on(static_cast<std::int32_t>(i)));
    if (block.empty()) return true;
    find_runs();
    const FramedBoard board = chosen_puzzle();
    Engine engine;
    if (!engine.load(board.width, board.height, board.stride, board.cells.data())) return false;
    FreeSearch search(engine);
    if (!search.add_clause(block.data(), block.size())) return false;
    Neighbourhoods near(p_);
    for (;;) {
      const akari::Outcome outcome = search.solve(nullptr, 0);
      if (outcome == akari::Outcome::kOutOfMemory) return false;
      if (outcome == akari::Outcome::kNoSolution) return true;
      const Marks& other = solution_of(search);
      bool added = false;
      for (const std::vector<std::int32_t>& part : differences(other)) {
        std::vector<std::int32_t> walls = walls_changed(part, other);
        if (walls.empty()) continue;  // cannot be: settle_walls made it unique
        std::vector<std::int32_t> order = walls;
        rng_.shuffle(order);
        for (const std::int32_t w : order) {
          if (near.marked(w)) continue;
          near.mark(w, kSpread);
          chosen_[idx(w)] = true;
          if (!add_number(search, w)) return false;
          added = true;
        }
        witnesses_.push_back(std::move(walls));
      }
      near.clear();
      if (!added) return true;
    }
  }

  // Whether the puzzle of the chosen numbers, wall w's number left out
  // (chosen_[w] false), is still unique, on an engine of its own: for boards
  // where no selector fits below (switched_puzzle()). Another solution would break w's
  // number, so it differs from the solution beside w: a clause of at most
  // four literals says so, where excluding the solution would take one
  // literal per light. The search starts from the solution's values and
  // decides w's neighbours first, so that it only has to look near w.
  bool unique_without(std::int32_t w, bool& unique) {
    unique = true;
    const FramedBoard board = chosen_puzzle();
    Engine engine;
    if (!engine.load(board.width, board.height, board.stride, board.cells.data())) return false;
    FreeSearch search(engine);
    Literal differ[4];
    std::size_t length = 0;
    for (const std::int32_t j : {w - p_.stride, w + 1, w + p_.stride, w - 1})
      if (p_.is_open(j)) differ[length++] = lights_[idx(j)] ? no_light_on(j) : light_on(j);
    if (length == 0) return true;
    if (!search.add_clause(differ, length)) return false;
    for (std::size_t i = 0; i < lights_.size(); ++i)
      if (p_.is_open(static_cast<std::int32_t>(i)))
        search.set_phase(static_cast<std::int32_t>(i), lights_[i] != 0);
    for (std::size_t k = 0; k < length; ++k) search.raise(cell_of(differ[k]));
    const akari::Outcome outcome = search.solve(nullptr, 0);
    if (outcome == akari::Outcome::kOutOfMemory) return false;
    unique = outcome == akari::Outcome::kNoSolution;
    return true;
  }

  // The chosen numbers' puzzle for one engine that answers every question of
  // keep_needed_numbers(): the numbers as clauses, each switched by a
  // selector, so that a number is left out by not assuming its selector.
  // The engine knows only cells, so the selectors are cells too: below the
  // board, under a row of walls, rows of two open cells between walls, each
  // row of them under a row of walls. Each such pair holds exactly one
  // light, on either cell and independent of everything else: a light on
  // its first cell is the selector. The board's cells keep their indices.
  struct Switched {
    FramedBoard board;
    // Per cell of p_: the selector of its number, and of the clause that
    // another solution differs beside it; -1 for the other cells.
    std::vector<std::int32_t> number, differ;
  };

  // False when the board is one column wide, or too large to grow.
  bool switched_puzzle(Switched& out) const {
    const std::int32_t w = p_.width, per_row = (w + 1) / 3;
    if (per_row == 0) return false;
    std::int64_t count = 0;
    for (const bool c : chosen_) count += c ? 1 : 0;
    const std::int64_t rows = (2 * count + per_row - 1) / per_row;
    if (!fits_solver(w, p_.height + 2 * rows)) return false;
    FramedBoard& q = out.board;
    q = p_;
    for (CellCode& code : q.cells)
      if (code <= CLUE_4) code = WALL;
    q.height = p_.height + 2 * static_cast<std::int32_t>(rows);
    q.cells.resize(idx(q.stride * (q.height + 2)), WALL);
    out.number.assign(p_.cells.size(), -1);
    out.differ.assign(p_.cells.size(), -1);
    std::int32_t made = 0;
    auto pair = [&] {
      const std::int32_t row = p_.height + 2 + 2 * (made / per_row);
      const std::int32_t column = 1 + 3 * (made % per_row);
      q.cells[idx(q.at(row, column))] = UNDECIDED;
      q.cells[idx(q.at(row, column + 1))] = UNDECIDED;
      ++made;
      return q.at(row, column);
    };
    for (std::size_t i = 0; i < chosen_.size(); ++i)
      if (chosen_[i]) {
        out.number[i] = pair();
        out.differ[i] = pair();
      }
    return true;
  }

  // The chosen numbers become plain walls wherever the puzzle stays unique;
  // then the numbers not chosen become plain walls too. A number is needed
  // when another solution breaks it alone: a witness of choose_numbers()
  // down to one chosen wall shows that without a search; in batches, many
  // at once (certify_in_batches()). The rest are asked one at a time, in
  // random order: a number goes when the puzzle stays unique without it.
  bool keep_needed_numbers() {
    std::vector<std::int32_t> numbered;
    for (std::size_t i = 0; i < chosen_.size(); ++i)
      if (chosen_[i]) numbered.push_back(static_cast<std::int32_t>(i));
    rng_.shuffle(numbered);
    // Per witness, how many of its walls are still chosen; per wall, the
    // witnesses it belongs to. A witness down to one chosen wall makes that
    // one needed, and it stays chosen from then on.
    needed_.assign(chosen_.size(), false);
    std::vector<std::int32_t> left(witnesses_.size(), 0);
    std::vector<std::vector<std::int32_t>> of_wall(chosen_.size());
    for (std::size_t k = 0; k < witnesses_.size(); ++k)
      for (const std::int32_t w : witnesses_[k])
        if (chosen_[idx(w)]) {
          ++left[k];
          of_wall[idx(w)].push_back(static_cast<std::int32_t>(k));
        }
    auto certify = [&](std::size_t k) {
      if (left[k] != 1) return;
      for (const std::int32_t w : witnesses_[k])
        if (chosen_[idx(w)]) needed_[idx(w)] = true;
    };
    for (std::size_t k = 0; k < witnesses_.size(); ++k) certify(k);
    // One engine for every question when there is room for selectors: every
    // chosen number under its selector, and for each the clause that another
    // solution differs from the solution beside it, under a selector of its
    // own.
    unit_.assign(chosen_.size(), false);
    Switched sw;
    Engine engine;
    std::unique_ptr<FreeSearch> search;
    if (std::find(lights_.begin(), lights_.end(), 1) != lights_.end() && switched_puzzle(sw)) {
      if (!engine.load(sw.board.width, sw.board.height, sw.board.stride, sw.board.cells.data()))
        return false;
      search = std::make_unique<FreeSearch>(engine);
      for (const std::int32_t w : numbered) {
        if (!add_number(*search, w, sw.number[idx(w)])) return false;
        Literal differ[5];
        std::size_t length = 0;
        differ[length++] = no_light_on(sw.differ[idx(w)]);
        for (const std::int32_t j : {w - p_.stride, w + 1, w + p_.stride, w - 1})
          if (p_.is_open(j)) differ[length++] = lights_[idx(j)] ? no_light_on(j) : light_on(j);
        if (!search->add_clause(differ, length)) return false;
      }
      solution_phases(*search, sw);
      if (!certify_in_batches(*search, sw, numbered)) return false;
      solution_phases(*search, sw);
    }
    // The selectors of the numbers still chosen, those asked later first,
    // then that of the difference beside the number asked about: one
    // question shares with the next the selectors of the numbers asked after
    // both, and the search keeps them on the trail. Numbers known to be
    // needed before the questions are switched on for good (units). Those a
    // question finds needed stay assumed, after the numbers asked later,
    // until kUnitsAtOnce of them become units together: a unit takes the
    // search back to the root, where every assumption is made again.
    // Numbers left out take no selector.
    std::vector<Literal> assumptions;
    std::vector<std::int32_t> pending;
    for (std::size_t t = 0; t < numbered.size(); ++t) {
      const std::int32_t w = numbered[t];
      if (needed_[idx(w)]) continue;
      chosen_[idx(w)] = false;
      bool unique = false;
      if (search) {
        assumptions.clear();
        for (std::size_t u = numbered.size(); u-- > 0;) {
          const std::int32_t v = numbered[u];
          if (chosen_[idx(v)] && !unit_[idx(v)]) assumptions.push_back(light_on(sw.number[idx(v)]));
        }
        assumptions.push_back(light_on(sw.differ[idx(w)]));
        raise_around(*search, w);
        const akari::Outcome outcome = search->exists(assumptions.data(), assumptions.size());
        if (outcome == akari::Outcome::kOutOfMemory) return false;
        unique = outcome == akari::Outcome::kNoSolution;
      } else if (!unique_without(w, unique)) {
        return false;
      }
      if (unique) {
        for (const std::int32_t k : of_wall[idx(w)]) {
          --left[idx(k)];
          certify(idx(k));
        }
      } else {
        chosen_[idx(w)] = true;
        needed_[idx(w)] = true;
        if (search) {
          pending.push_back(w);
          if (pending.size() == kUnitsAtOnce) {
            for (const std::int32_t v : pending) {
              const Literal on = light_on(sw.number[idx(v)]);
              if (!search->add_clause(&on, 1)) return false;
              unit_[idx(v)] = true;
            }
            pending.clear();
          }
        }
      }
    }
    p_ = chosen_puzzle();
    return true;
  }

  // The phases of the solution with every selector off (a light on the
  // second cell of its pair): wherever a question's answer differs from the
  // solution only near its number, FreeSearch::exists() finds the rest of
  // it there.
  void solution_phases(FreeSearch& search, const Switched& sw) const {
    for (std::size_t i = 0; i < lights_.size(); ++i)
      if (p_.is_open(static_cast<std::int32_t>(i)))
        search.set_phase(static_cast<std::int32_t>(i), lights_[i] != 0);
    for (std::size_t i = 0; i < sw.number.size(); ++i)
      for (const std::int32_t selector : {sw.number[i], sw.differ[i]})
        if (selector >= 0) {
          search.set_phase(selector, false);
          search.set_phase(selector + 1, true);
        }
  }

  // Another solution would break w's number, so it differs from the solution
  // beside w: the cells around w are raised once each, so that they are
  // decided before the rest of the board and the search settles the
  // question there first; among them, the activity they had decides.
  void raise_around(FreeSearch& search, std::int32_t w) const {
    const std::int32_t r = w / p_.stride, c = w % p_.stride;
    for (std::int32_t d = kAround; d >= 1; --d)
      for (std::int32_t rr = std::max(1, r - d); rr <= std::min(p_.height, r + d); ++rr)
        for (std::int32_t cc = std::max(1, c - d); cc <= std::min(p_.width, c + d); ++cc) {
          const std::int32_t j = p_.at(rr, cc);
          if (std::abs(rr - r) + std::abs(cc - c) == d && p_.is_open(j)) search.raise(j);
        }
  }

  // Certifies needed numbers many at a time. A batch of numbers not known
  // to be needed, each more than kApart rows or columns from the others, is
  // left out together, and the search looks for a solution with a
  // difference from the solution beside each of them: their selectors of
  // that clause are not assumed but decided first, switched on, so that the
  // search switches off only those it finds it cannot have, and always
  // finds a solution. Its differences fall in parts (differences()); a part
  // that breaks exactly one chosen number shows that one needed, whatever
  // happens to the other numbers later. A number goes into at most kTries
  // batches; those left are asked one at a time. Before each batch the
  // numbers known to be needed are switched on for good.
  bool certify_in_batches(FreeSearch& search, const Switched& sw,
                          const std::vector<std::int32_t>& numbered) {
    Marks tried(chosen_.size(), 0), in_batch(chosen_.size(), 0);
    std::vector<std::int32_t> tries(chosen_.size(), 0);
    Neighbourhoods near(p_);
    std::vector<std::int32_t> batch;
    std::vector<Literal> assumptions;
    for (;;) {
      for (const std::int32_t w : numbered)
        if (needed_[idx(w)] && !unit_[idx(w)]) {
          const Literal on = light_on(sw.number[idx(w)]);
          if (!search.add_clause(&on, 1)) return false;
          unit_[idx(w)] = true;
        }
      batch.clear();
      for (const std::int32_t w : numbered)
        if (!needed_[idx(w)] && !tried[idx(w)] && !near.marked(w)) {
          batch.push_back(w);
          in_batch[idx(w)] = true;
          near.mark(w, kApart);
        }
      near.clear();
      // One number alone is asked as well one at a time (small boards).
      if (batch.size() < 2) return true;
      for (const std::int32_t w : batch)
        if (++tries[idx(w)] == kTries) tried[idx(w)] = true;
      assumptions.clear();
      for (std::size_t u = numbered.size(); u-- > 0;) {
        const std::int32_t v = numbered[u];
        if (!unit_[idx(v)] && !in_batch[idx(v)]) assumptions.push_back(light_on(sw.number[idx(v)]));
      }
      search.go_to_root();
      for (std::size_t i = 0; i < lights_.size(); ++i)
        if (p_.is_open(static_cast<std::int32_t>(i)))
          search.set_phase(static_cast<std::int32_t>(i), lights_[i] != 0);
      for (const std::int32_t w : batch) {
        raise_around(search, w);
        search.set_phase(sw.differ[idx(w)], true);
        for (std::int32_t k = 0; k <= kAround; ++k) search.raise(sw.differ[idx(w)]);
      }
      const akari::Outcome outcome = search.solve(assumptions.data(), assumptions.size());
      if (outcome == akari::Outcome::kOutOfMemory) return false;
      if (outcome == akari::Outcome::kSolved) {
        const Marks& other = solution_of(search);
        for (const std::vector<std::int32_t>& part : differences(other)) {
          std::int32_t broken = -1, count = 0;
          for (const std::int32_t w : walls_changed(part, other))
            if (chosen_[idx(w)]) {
              broken = w;
              ++count;
            }
          if (count == 1) needed_[idx(broken)] = true;
        }
      }
      search.go_to_root();
      for (const std::int32_t w : batch) {
        in_batch[idx(w)] = false;
        search.set_phase(sw.differ[idx(w)], false);
      }
    }
  }

  void remove_numbers() {
    std::vector<std::int32_t> numbered;
    for (std::int32_t r = 1; r <= p_.height; ++r)
      for (std::int32_t c = 1; c <= p_.width; ++c)
        if (p_.cells[idx(p_.at(r, c))] <= CLUE_4) numbered.push_back(p_.at(r, c));
    rng_.shuffle(numbered);
    for (const std::int32_t i : numbered) {
      const CellCode number = p_.cells[idx(i)];
      p_.cells[idx(i)] = WALL;
      if (!still_good()) p_.cells[idx(i)] = number;
    }
  }

  const Options& o_;
  Random rng_;
  FramedBoard p_;
  Marks lights_;  // the solution, 1 on a light
  Marks chosen_;  // per cell: a wall whose number the puzzle keeps
  std::vector<std::vector<std::int32_t>> witnesses_;
  // Per cell: a chosen number known to be needed; and one switched on for
  // good in keep_needed_numbers()'s engine.
  Marks needed_, unit_;
  // Per open cell: its row run and its column run (find_runs()).
  std::vector<std::int32_t> row_run_, column_run_;
  std::int32_t runs_ = 0;
  // The open cells in index order (find_runs()); and scratch for
  // differences(), solution_of() and complete_lights().
  std::vector<std::int32_t> open_;
  std::vector<std::int32_t> parent_, first_, differing_, shuffled_;
  std::vector<std::vector<std::int32_t>> parts_;
  Marks found_, lit_;
};

}  // namespace

// The budget of attempts where a puzzle rarely comes of one.
constexpr double kFewAttempts = 200;

std::int32_t attempt_budget(const Options& options) {
  if (options.target != Target::kSearch && options.tier < 4)
    return static_cast<std::int32_t>(kFewAttempts);
  // Most of the search level's attempts end at their early checks (87% at
  // 10x10, where an attempt takes 0.46 times as long on average as with
  // the check on the chosen numbers alone, and seven in ten of its puzzles
  // are kept), so twice as many take about the time that half as many took
  // then, and keep a seed's chance of failing small.
  const double scale = options.target == Target::kSearch ? 2 : 1;
  const double cells = static_cast<double>(options.width) * static_cast<double>(options.height);
  const double budget = scale * 1e8 / (cells * std::sqrt(cells));
  return static_cast<std::int32_t>(std::clamp(budget, kFewAttempts, scale * 100000));
}

Result first_attempt(std::int32_t attempts, std::int32_t threads, const AttemptFunction& attempt,
                     Generated& out) {
#ifdef AKARI_THREADS
  if (threads > 1 && attempts > 1) {
    std::atomic<std::int32_t> next{0};
    // The first attempt known to end; those after it need not run.
    std::atomic<std::int32_t> first{attempts};
    std::mutex mutex;
    Result result = Result::kNotFound;
    Generated made;
    std::exception_ptr error;
    auto work = [&] {
      for (;;) {
        const std::int32_t a = next.fetch_add(1);
        if (a >= first.load()) return;
        Generated g;
        Result r = Result::kNotFound;
        std::exception_ptr e;
        try {
          r = attempt(a, g);
        } catch (...) {
          e = std::current_exception();
        }
        if (r == Result::kNotFound && !e) continue;
        const std::lock_guard<std::mutex> lock(mutex);
        if (a >= first.load()) continue;
        first.store(a);
        result = r;
        made = std::move(g);
        error = e;
      }
    };
    std::vector<std::thread> helpers;
    try {
      helpers.reserve(static_cast<std::size_t>(std::min(threads, attempts) - 1));
      for (std::int32_t k = 1; k < threads && k < attempts; ++k) helpers.emplace_back(work);
    } catch (...) {
      // Fewer threads than asked for (none left, or no memory for one): the
      // work is the same, and the threads started are joined below.
    }
    work();
    for (std::thread& t : helpers) t.join();
    if (error) std::rethrow_exception(error);
    if (first.load() == attempts) return Result::kNotFound;
    if (result == Result::kMade) out = std::move(made);
    out.attempts = first.load() + 1;
    return result;
  }
#else
  (void)threads;
#endif
  for (std::int32_t a = 0; a < attempts; ++a) {
    const Result result = attempt(a, out);
    if (result == Result::kNotFound) continue;
    out.attempts = a + 1;
    return result;
  }
  return Result::kNotFound;
}

Result generate(const Options& options, Generated& out) {
  const std::int32_t budget = attempt_budget(options);
  const std::int32_t attempts = options.attempts > 0 ? options.attempts : budget;
  // One thread unless a puzzle takes many attempts, each of them short.
  std::int32_t threads = 1;
  if (budget > kFewAttempts) {
    threads = options.threads;
#ifdef AKARI_THREADS
    if (threads <= 0)
      threads = static_cast<std::int32_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 64u));
#endif
  }
  // Each attempt has a seed of its own: the sequence drawn from the one
  // given, in order.
  return first_attempt(
      attempts, threads,
      [&options](std::int32_t a, Generated& made) {
        Random seeds(options.seed);
        seeds.skip(static_cast<std::uint64_t>(a));
        return Attempt(options, seeds.next()).run(made);
      },
      out);
}

Result make_puzzle(const Options& options, Puzzle& puzzle, Level& level) {
  try {
    Generated made;
    const Result result = generate(options, made);
    if (result == Result::kMade) {
      puzzle = std::move(made.puzzle);
      level = made.level;
    }
    return result;
  } catch (const std::bad_alloc&) {
    return Result::kOutOfMemory;
  }
}

}  // namespace akari::generate
