#include "support/solution_check.h"

#include <algorithm>
#include <cstddef>

namespace akari::testing {

namespace {

bool is_wall(CellCode code) { return code <= WALL; }

// The indices of the open cells on the four segments of `cell`, itself not
// included: up, right, down and left up to the first wall.
std::vector<std::int32_t> seen_from(std::int32_t stride, const CellCode* puzzle,
                                    std::int32_t cell) {
  std::vector<std::int32_t> seen;
  for (const std::int32_t step : {-stride, 1, stride, -1})
    for (std::int32_t i = cell + step; !is_wall(puzzle[i]); i += step) seen.push_back(i);
  return seen;
}

std::string at(std::int32_t stride, std::int32_t i) {
  std::string s = "(";
  s += std::to_string(i / stride) + ", " + std::to_string(i % stride) + ")";
  return s;
}

}  // namespace

std::string solution_fault(std::int32_t width, std::int32_t height, const CellCode* puzzle,
                           const CellCode* solution) {
  const std::int32_t stride = width + 2;
  for (std::int32_t r = 0; r < height + 2; ++r)
    for (std::int32_t c = 0; c < width + 2; ++c) {
      const std::int32_t i = r * stride + c;
      if (is_wall(puzzle[i]) && solution[i] != puzzle[i]) return "wall changed at " + at(stride, i);
      if (!is_wall(puzzle[i]) && solution[i] != LIGHT && solution[i] != LIT)
        return "open cell neither LIGHT nor LIT at " + at(stride, i);
    }
  for (std::int32_t r = 1; r <= height; ++r)
    for (std::int32_t c = 1; c <= width; ++c) {
      const std::int32_t i = r * stride + c;
      if (puzzle[i] <= CLUE_4) {
        int lights = 0;
        for (const std::int32_t n : {i - stride, i + 1, i + stride, i - 1})
          if (solution[n] == LIGHT) ++lights;
        if (lights != puzzle[i]) return "numbered wall with the wrong count at " + at(stride, i);
        continue;
      }
      if (is_wall(puzzle[i])) continue;
      bool lit = solution[i] == LIGHT;
      for (const std::int32_t j : seen_from(stride, puzzle, i)) {
        if (solution[j] != LIGHT) continue;
        if (solution[i] == LIGHT) return "lights see each other at " + at(stride, i);
        lit = true;
      }
      if (!lit) return "open cell not lit at " + at(stride, i);
    }
  return "";
}

namespace {

// Plain depth-first search over the open cells in row-major order. A cell
// that must be lit is checked once the last cell that could light it has been
// decided, a numbered wall once its last open neighbour has.
class Backtracker {
 public:
  Backtracker(std::int32_t width, std::int32_t height, const CellCode* puzzle, long budget)
      : stride_(width + 2), puzzle_(puzzle), budget_(budget) {
    const auto size = static_cast<std::size_t>((width + 2) * (height + 2));
    light_.assign(size, false);
    lit_.assign(size, 0);
    seen_.resize(size);
    settled_at_.resize(size);
    std::vector<std::size_t> position(size, 0);
    for (std::int32_t r = 1; r <= height; ++r)
      for (std::int32_t c = 1; c <= width; ++c) {
        const std::int32_t i = r * stride_ + c;
        if (is_wall(puzzle[i])) continue;
        position[idx(i)] = open_.size();
        open_.push_back(i);
        seen_[idx(i)] = seen_from(stride_, puzzle, i);
      }
    // An open cell must be lit once its last possible light is decided.
    for (const std::int32_t cell : open_) {
      std::size_t last = position[idx(cell)];
      for (const std::int32_t j : seen_[idx(cell)]) last = std::max(last, position[idx(j)]);
      settled_at_[idx(open_[last])].push_back(cell);
    }
    // A numbered wall is counted once its last open neighbour is decided; one
    // without open neighbours is counted before the search.
    for (std::int32_t r = 1; r <= height; ++r)
      for (std::int32_t c = 1; c <= width; ++c) {
        const std::int32_t i = r * stride_ + c;
        if (puzzle[i] > CLUE_4) continue;
        bool any_open = false;
        std::size_t last = 0;
        for (const std::int32_t n : {i - stride_, i + 1, i + stride_, i - 1})
          if (!is_wall(puzzle[n])) {
            last = any_open ? std::max(last, position[idx(n)]) : position[idx(n)];
            any_open = true;
          }
        if (any_open)
          settled_at_[idx(open_[last])].push_back(i);
        else
          bare_clues_.push_back(i);
      }
  }

  int run(std::vector<bool>& lights) {
    if (!bare_clues_hold()) return 0;
    const int found = search(0);
    if (found == 1) lights = light_;
    return found;
  }

  SolutionCount count(long limit) {
    SolutionCount result;
    result.undetermined.assign(light_.size(), false);
    limit_ = limit;
    if (bare_clues_hold() && search(0) < 0) {
      result.solutions = -1;
      return result;
    }
    result.solutions = static_cast<long>(found_.size());
    for (const std::vector<bool>& s : found_)
      for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] != found_.front()[i]) result.undetermined[i] = true;
    return result;
  }

 private:
  static std::size_t idx(std::int32_t i) { return static_cast<std::size_t>(i); }

  void set_light(std::int32_t cell, bool on) {
    const int delta = on ? 1 : -1;
    light_[idx(cell)] = on;
    lit_[idx(cell)] += delta;
    for (const std::int32_t j : seen_[idx(cell)]) lit_[idx(j)] += delta;
  }

  // Whatever deciding `cell` settled holds.
  bool settled_ok(std::int32_t cell) const {
    for (const std::int32_t s : settled_at_[idx(cell)]) {
      if (puzzle_[s] <= CLUE_4) {
        int lights = 0;
        for (const std::int32_t n : {s - stride_, s + 1, s + stride_, s - 1})
          if (light_[idx(n)]) ++lights;
        if (lights != puzzle_[s]) return false;
      } else if (lit_[idx(s)] == 0) {
        return false;
      }
    }
    return true;
  }

  bool bare_clues_hold() const {
    for (const std::int32_t w : bare_clues_)
      if (puzzle_[w] != CLUE_0) return false;
    return true;
  }

  // A complete assignment: ends the search (1), or, when counting, is
  // recorded and the search goes on (0) until `limit_` are found.
  int complete() {
    if (limit_ == 0) return 1;
    found_.push_back(light_);
    return static_cast<long>(found_.size()) >= limit_ ? 1 : 0;
  }

  int search(std::size_t k) {
    if (k == open_.size()) return complete();
    if (--budget_ < 0) return -1;
    const std::int32_t cell = open_[k];
    if (lit_[idx(cell)] == 0) {  // a light here would see no other light
      set_light(cell, true);
      const int found = settled_ok(cell) ? search(k + 1) : 0;
      if (found != 0) return found;
      set_light(cell, false);
    }
    return settled_ok(cell) ? search(k + 1) : 0;
  }

  std::int32_t stride_;
  const CellCode* puzzle_;
  long budget_;
  std::vector<std::int32_t> open_;               // row-major
  std::vector<std::vector<std::int32_t>> seen_;  // by cell index
  std::vector<std::vector<std::int32_t>> settled_at_;
  std::vector<std::int32_t> bare_clues_;
  std::vector<bool> light_;
  std::vector<int> lit_;  // lights that light the cell, its own included
  long limit_ = 0;        // 0: stop at the first solution
  std::vector<std::vector<bool>> found_;
};

}  // namespace

int first_solution(std::int32_t width, std::int32_t height, const CellCode* puzzle,
                   std::vector<bool>& lights, long budget) {
  Backtracker b(width, height, puzzle, budget);
  return b.run(lights);
}

SolutionCount count_solutions(std::int32_t width, std::int32_t height, const CellCode* puzzle,
                              long limit, long budget) {
  Backtracker b(width, height, puzzle, budget);
  return b.count(limit);
}

}  // namespace akari::testing
