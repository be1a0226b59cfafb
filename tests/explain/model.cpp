#include "model.h"

#include <algorithm>
#include <array>

namespace akari::testing {

using explain::Cell;
using explain::Conflict;
using explain::Settled;
using explain::Step;

Position Position::parse(const std::vector<std::string>& rows) {
  Position p;
  p.height = static_cast<std::int32_t>(rows.size());
  p.width = static_cast<std::int32_t>(rows.at(0).size());
  p.cells.assign(static_cast<std::size_t>((p.width + 2) * (p.height + 2)), WALL);
  for (std::int32_t r = 1; r <= p.height; ++r)
    for (std::int32_t c = 1; c <= p.width; ++c) {
      const char ch = rows[static_cast<std::size_t>(r - 1)].at(static_cast<std::size_t>(c - 1));
      CellCode code = UNDECIDED;
      if (ch == '#') code = WALL;
      if (ch >= '0' && ch <= '4') code = ch - '0';
      if (ch == '*') code = LIGHT;
      if (ch == '+') code = NO_LIGHT;
      p.cells[static_cast<std::size_t>(r * p.stride() + c)] = code;
    }
  return p;
}

namespace {

std::vector<std::int32_t> sight(const Position& p, std::int32_t i) {
  std::vector<std::int32_t> out;
  for (const std::int32_t step : {-p.stride(), 1, p.stride(), -1})
    for (std::int32_t j = i + step; p.open(j); j += step) out.push_back(j);
  return out;
}

std::vector<std::int32_t> around(const Position& p, std::int32_t i) {
  return {i - p.stride(), i + 1, i + p.stride(), i - 1};
}

struct Enumerator {
  const Position& p;
  std::size_t limit;
  std::vector<std::int32_t> open;
  std::vector<bool> lights;
  std::vector<std::vector<bool>> found;

  bool ok_light(std::int32_t i) const {
    for (const std::int32_t j : sight(p, i))
      if (lights[static_cast<std::size_t>(j)]) return false;
    for (const std::int32_t m : around(p, i)) {
      const CellCode n = p.cells[static_cast<std::size_t>(m)];
      if (n > CLUE_4) continue;
      int t = 0;
      for (const std::int32_t k : around(p, m)) t += lights[static_cast<std::size_t>(k)] ? 1 : 0;
      if (t >= n) return false;
    }
    return true;
  }

  bool complete() const {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(p.cells.size()); ++i) {
      const CellCode code = p.cells[static_cast<std::size_t>(i)];
      if (code <= CLUE_4) {
        int t = 0;
        for (const std::int32_t k : around(p, i)) t += lights[static_cast<std::size_t>(k)] ? 1 : 0;
        if (t != code) return false;
      } else if (code > WALL && !lights[static_cast<std::size_t>(i)]) {
        bool lit = false;
        for (const std::int32_t j : sight(p, i)) lit = lit || lights[static_cast<std::size_t>(j)];
        if (!lit) return false;
      }
    }
    return true;
  }

  void run(std::size_t k) {
    if (found.size() >= limit) return;
    if (k == open.size()) {
      if (complete()) found.push_back(lights);
      return;
    }
    const std::int32_t i = open[k];
    const CellCode mark = p.cells[static_cast<std::size_t>(i)];
    if (mark != LIT && mark != NO_LIGHT && ok_light(i)) {
      lights[static_cast<std::size_t>(i)] = true;
      run(k + 1);
      lights[static_cast<std::size_t>(i)] = false;
    }
    if (mark != LIGHT) run(k + 1);
  }
};

}  // namespace

std::vector<std::vector<bool>> all_solutions(const Position& p, std::size_t limit) {
  Enumerator e{p, limit, {}, std::vector<bool>(p.cells.size(), false), {}};
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(p.cells.size()); ++i)
    if (p.open(i)) e.open.push_back(i);
  e.run(0);
  return e.found;
}

Replay::Replay(const Position& p) : p_(p), state_(p.cells.size(), kFree), lit_(p.cells.size(), 0) {
  // Every light mark is a light, even one another mark's light sees.
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(p.cells.size()); ++i) {
    if (p.cells[static_cast<std::size_t>(i)] != LIGHT) continue;
    state_[static_cast<std::size_t>(i)] = kLight;
    ++lit_[static_cast<std::size_t>(i)];
    for (const std::int32_t j : sight(p, i)) ++lit_[static_cast<std::size_t>(j)];
  }
  for (std::size_t i = 0; i < p.cells.size(); ++i)
    if (p.open(static_cast<std::int32_t>(i)) && state_[i] == kFree &&
        (p.cells[i] == LIT || p.cells[i] == NO_LIGHT || lit_[i] > 0))
      state_[i] = kNone;
}

bool Replay::settled(std::int32_t i) const { return !p_.open(i) || !free(i); }

std::int32_t Replay::free_count() const {
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(state_.size()); ++i)
    if (p_.open(i) && free(i)) ++n;
  return n;
}

std::string Replay::apply(const Settled& s) {
  const std::int32_t i = p_.at(s.cell);
  if (!p_.open(i) || !free(i)) return explain::cell_name(s.cell) + " settled twice";
  state_[static_cast<std::size_t>(i)] = s.light ? kLight : kNone;
  if (!s.light) return "";
  ++lit_[static_cast<std::size_t>(i)];
  for (const std::int32_t j : sight(p_, i)) {
    ++lit_[static_cast<std::size_t>(j)];
    if (state_[static_cast<std::size_t>(j)] == kFree) state_[static_cast<std::size_t>(j)] = kNone;
  }
  return "";
}

std::string Replay::holds(const Conflict& c) const {
  auto subject = [&](std::size_t k) { return p_.at(c.subject.at(k)); };
  switch (c.fault) {
    case explain::Fault::kLightsSeeEachOther: {
      const auto s = sight(p_, subject(0));
      if (light(subject(0)) && light(subject(1)) &&
          std::find(s.begin(), s.end(), subject(1)) != s.end())
        return "";
      return "the lights do not see each other";
    }
    case explain::Fault::kNumberOverfull:
    case explain::Fault::kNumberStarved: {
      const CellCode n = p_.cells[static_cast<std::size_t>(subject(0))];
      int t = 0, u = 0;
      for (const std::int32_t k : around(p_, subject(0))) {
        t += p_.open(k) && light(k) ? 1 : 0;
        u += p_.open(k) && free(k) ? 1 : 0;
      }
      const bool broken = c.fault == explain::Fault::kNumberOverfull ? t > n : t + u < n;
      return broken ? "" : "the number is not broken";
    }
    case explain::Fault::kCellUnlit: {
      const std::int32_t y = subject(0);
      if (free(y) || lit(y)) return "the cell is free or lit";
      for (const std::int32_t j : sight(p_, y))
        if (free(j)) return "the cell can still be lit";
      return "";
    }
    case explain::Fault::kNoCompletion:
      return "";
  }
  return "unknown fault";
}

namespace {

std::string check_steps(const Position& p, Replay& board, const std::vector<Step>& steps,
                        const std::string& where);

// A step: its cells free, its reasons settled once its own cells are.
std::string check_step(const Position& p, Replay& board, const Step& s, const std::string& where) {
  if (s.cells.empty()) return where + ": settles nothing";
  if (s.tier != explain::rule_tier(s.rule)) return where + ": tier and rule disagree";
  if (s.rule == explain::Rule::kTrial || s.rule == explain::Rule::kNestedTrial) {
    // The chain under the assumption, on a copy of the board.
    Replay assumed = board;
    Settled a = s.cells.at(0);
    a.light = !a.light;
    if (std::string e = assumed.apply(a); !e.empty()) return where + ": " + e;
    if (std::string e = check_steps(p, assumed, s.chain, where + " chain"); !e.empty()) return e;
    for (const Cell& c : s.conflict.because)
      if (!assumed.settled(p.at(c))) return where + ": conflict rests on free " + cell_name(c);
    if (std::string e = assumed.holds(s.conflict); !e.empty())
      return where + ": conflict " + explain::fault_name(s.conflict.fault) + ": " + e;
  }
  for (const Settled& c : s.cells)
    if (std::string e = board.apply(c); !e.empty()) return where + ": " + e;
  for (const Cell& c : s.because)
    if (!board.settled(p.at(c))) return where + ": rests on free " + cell_name(c);
  return "";
}

std::string check_steps(const Position& p, Replay& board, const std::vector<Step>& steps,
                        const std::string& where) {
  for (std::size_t k = 0; k < steps.size(); ++k)
    if (std::string e = check_step(p, board, steps[k], where + " step " + std::to_string(k + 1));
        !e.empty())
      return e;
  return "";
}

}  // namespace

std::vector<bool> lights_of(const Position& p, const explain::Walkthrough& w) {
  std::vector<bool> lights(p.cells.size(), false);
  for (std::size_t i = 0; i < p.cells.size(); ++i) lights[i] = p.cells[i] == LIGHT;
  for (const Step& s : w.steps)
    for (const Settled& c : s.cells)
      if (c.light) lights[static_cast<std::size_t>(p.at(c.cell))] = true;
  return lights;
}

std::string solution_fault(const Position& p, const std::vector<bool>& lights) {
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(p.cells.size()); ++i) {
    const CellCode code = p.cells[static_cast<std::size_t>(i)];
    const bool on = lights[static_cast<std::size_t>(i)];
    const std::string at = std::to_string(i / p.stride()) + "," + std::to_string(i % p.stride());
    if (code <= WALL) {
      if (on) return "a light on a wall at " + at;
      if (code > CLUE_4) continue;
      int t = 0;
      for (const std::int32_t k : around(p, i)) t += lights[static_cast<std::size_t>(k)] ? 1 : 0;
      if (t != code) return "a number not met at " + at;
      continue;
    }
    if ((code == LIGHT && !on) || ((code == LIT || code == NO_LIGHT) && on))
      return "a mark not kept at " + at;
    bool lit = on;
    for (const std::int32_t j : sight(p, i)) {
      if (!lights[static_cast<std::size_t>(j)]) continue;
      if (on) return "lights in sight of each other at " + at;
      lit = true;
    }
    if (!lit) return "a dark cell at " + at;
  }
  return "";
}

std::string check_walkthrough(const Position& p, const explain::Walkthrough& w) {
  Replay board(p);
  if (std::string e = check_steps(p, board, w.steps, "walkthrough"); !e.empty()) return e;
  if (w.outcome == explain::Outcome::kSolved) {
    if (board.free_count() != 0) return "solved with free cells left";
    if (std::string e = solution_fault(p, lights_of(p, w)); !e.empty()) return "solved, but " + e;
  }
  if (w.outcome == explain::Outcome::kNoSolution)
    if (std::string e = board.holds(w.conflict); !e.empty()) return "the conflict: " + e;
  std::array<std::int64_t, 5> per_tier{};
  std::int32_t top = 0;
  for (const Step& s : w.steps) {
    ++per_tier[static_cast<std::size_t>(s.tier) - 1];
    top = std::max(top, static_cast<std::int32_t>(s.tier));
  }
  if (per_tier != w.difficulty.steps_per_tier || top != w.difficulty.tier)
    return "difficulty does not count the steps";
  return "";
}

}  // namespace akari::testing
