#include "generate/generator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "generate/random.h"

namespace akari::generate {

namespace {

using check::Level;
using check::Lights;
using check::Outcome;

std::size_t idx(std::int32_t i) { return static_cast<std::size_t>(i); }

class Attempt {
 public:
  Attempt(const Options& o, std::uint64_t seed)
      : o_(o),
        rng_(seed),
        p_(FramedBoard::open(o.width, o.height)),
        lights_(p_.cells.size(), false) {}

  Result run(Generated& out) {
    place_walls();
    complete_lights();
    number_walls();
    bool settled = false;
    while (!settled) {
      std::vector<std::int32_t> candidates;
      if (!unsettled_cells(settled, candidates)) return Result::kOutOfMemory;
      if (settled) break;
      // Sound reasoning on a puzzle with a solution always leaves a cell
      // open when it is stuck; this only guards the draw below.
      if (candidates.empty()) return Result::kNotFound;
      add_wall(candidates);
    }
    if (!remove_numbers()) return Result::kOutOfMemory;
    const Level level = check::reasoning_level(p_);
    if (!level_wanted(level)) return Result::kNotFound;
    out.puzzle = unframe(p_);
    out.solution = lights_;
    out.level = level;
    return Result::kMade;
  }

 private:
  // The cells that rotation maps `i` to, itself first.
  std::vector<std::int32_t> orbit(std::int32_t i) const {
    const std::int32_t r = i / p_.stride - 1, c = i % p_.stride - 1;
    const std::int32_t w = o_.width, h = o_.height;
    std::vector<std::int32_t> cells{i};
    auto add = [&](std::int32_t rr, std::int32_t cc) {
      const std::int32_t j = p_.at(rr + 1, cc + 1);
      if (std::find(cells.begin(), cells.end(), j) == cells.end()) cells.push_back(j);
    };
    if (o_.symmetry != Symmetry::kNone) add(h - 1 - r, w - 1 - c);
    if (o_.symmetry == Symmetry::kQuarterTurn) {  // square: w == h
      add(c, w - 1 - r);
      add(w - 1 - c, r);
    }
    return cells;
  }

  std::vector<std::int32_t> open_cells() const {
    std::vector<std::int32_t> cells;
    for (std::int32_t r = 1; r <= p_.height; ++r)
      for (std::int32_t c = 1; c <= p_.width; ++c)
        if (p_.is_open(p_.at(r, c))) cells.push_back(p_.at(r, c));
    return cells;
  }

  void place_walls() {
    const std::uint64_t threshold = chance_threshold(o_.walls);
    std::vector<bool> drawn(p_.cells.size(), false);
    for (std::int32_t r = 1; r <= p_.height; ++r)
      for (std::int32_t c = 1; c <= p_.width; ++c) {
        const std::int32_t i = p_.at(r, c);
        if (drawn[idx(i)]) continue;
        const std::vector<std::int32_t> cells = orbit(i);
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
    std::vector<bool> lit(p_.cells.size(), false);
    const std::int32_t s = p_.stride;
    auto shine = [&](std::int32_t i) {
      lit[idx(i)] = true;
      for (const std::int32_t step : {-s, 1, s, -1})
        for (std::int32_t j = i + step; p_.is_open(j); j += step) lit[idx(j)] = true;
    };
    std::vector<std::int32_t> cells = open_cells();
    for (const std::int32_t i : cells)
      if (lights_[idx(i)]) shine(i);
    rng_.shuffle(cells);
    for (const std::int32_t i : cells)
      if (!lit[idx(i)]) {
        lights_[idx(i)] = true;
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

  bool by_reasoning() const {
    return o_.target == Target::kRules || o_.target == Target::kLookahead;
  }

  // Whether the puzzle is settled at the wanted level; if not, the cells
  // where it is still open: those the reasoning left undecided, or those
  // where another solution differs.
  bool unsettled_cells(bool& settled, std::vector<std::int32_t>& candidates) {
    settled = false;
    if (by_reasoning()) {
      std::vector<CellCode> board = p_.cells;
      Outcome outcome = check::sweep_rules(p_, board);
      if (outcome == Outcome::kStuck && o_.target == Target::kLookahead)
        outcome = check::sweep_lookahead(p_, board);
      settled = outcome == Outcome::kSolved;
      for (std::size_t i = 0; i < board.size(); ++i)
        if (board[i] == UNDECIDED || board[i] == NO_LIGHT)
          candidates.push_back(static_cast<std::int32_t>(i));
      return true;
    }
    bool unique = false;
    Lights other;
    if (!check::other_solution(p_, lights_, unique, other)) return false;
    settled = unique;
    for (std::size_t i = 0; i < other.size() && !unique; ++i)
      if (other[i] != lights_[i]) candidates.push_back(static_cast<std::int32_t>(i));
    return true;
  }

  // Walls up a random candidate (and its partners), preferring cells
  // without a light of the solution.
  void add_wall(const std::vector<std::int32_t>& candidates) {
    std::vector<std::int32_t> dark;
    for (const std::int32_t i : candidates)
      if (!lights_[idx(i)]) dark.push_back(i);
    const std::vector<std::int32_t>& from = dark.empty() ? candidates : dark;
    const std::int32_t chosen = from[static_cast<std::size_t>(rng_.below(from.size()))];
    for (const std::int32_t j : orbit(chosen)) {
      p_.cells[idx(j)] = WALL;
      lights_[idx(j)] = false;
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

  // Whether the puzzle as it stands is still unique and within the level.
  bool still_good(bool& good) {
    if (by_reasoning()) {
      const Level level = check::reasoning_level(p_);
      good =
          level == Level::kRules || (o_.target == Target::kLookahead && level == Level::kLookahead);
      return true;
    }
    Lights other;
    return check::other_solution(p_, lights_, good, other);
  }

  bool remove_numbers() {
    std::vector<std::int32_t> numbered;
    for (std::int32_t r = 1; r <= p_.height; ++r)
      for (std::int32_t c = 1; c <= p_.width; ++c)
        if (p_.cells[idx(p_.at(r, c))] <= CLUE_4) numbered.push_back(p_.at(r, c));
    rng_.shuffle(numbered);
    for (const std::int32_t i : numbered) {
      const CellCode number = p_.cells[idx(i)];
      p_.cells[idx(i)] = WALL;
      bool good = false;
      if (!still_good(good)) return false;
      if (!good) p_.cells[idx(i)] = number;
    }
    return true;
  }

  const Options& o_;
  Random rng_;
  FramedBoard p_;
  Lights lights_;
};

}  // namespace

std::int32_t attempt_budget(const Options& options) {
  constexpr double kFew = 200, kMost = 100000;
  if (options.target != Target::kSearch) return static_cast<std::int32_t>(kFew);
  const double cells = static_cast<double>(options.width) * static_cast<double>(options.height);
  const double budget = 1e8 / (cells * std::sqrt(cells));
  return static_cast<std::int32_t>(std::clamp(budget, kFew, kMost));
}

Result generate(const Options& options, Generated& out) {
  // Each attempt has a seed of its own, drawn from the one given.
  Random seeds(options.seed);
  const std::int32_t attempts = options.attempts > 0 ? options.attempts : attempt_budget(options);
  for (std::int32_t a = 1; a <= attempts; ++a) {
    Attempt attempt(options, seeds.next());
    const Result result = attempt.run(out);
    if (result == Result::kNotFound) continue;
    out.attempts = a;
    return result;
  }
  return Result::kNotFound;
}

}  // namespace akari::generate
