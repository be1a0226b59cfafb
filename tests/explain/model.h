// Test helpers for the explainer that know the puzzle's rules and nothing of
// the explainer's engine: positions drawn as text, every solution of a small
// position by brute force, and a plain board to replay a walkthrough on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/board.h"
#include "explain/explain.h"

namespace akari::testing {

// A position drawn row by row: '.' free, '#' wall, '0'-'4' numbered wall,
// '*' a light mark, '+' a no-light mark.
struct Position {
  std::int32_t width = 0, height = 0;
  std::vector<CellCode> cells;  // framed

  static Position parse(const std::vector<std::string>& rows);
  std::int32_t stride() const { return width + 2; }
  std::int32_t at(explain::Cell c) const { return c.row * stride() + c.column; }
  bool open(std::int32_t i) const { return cells[static_cast<std::size_t>(i)] > WALL; }
};

// Every solution of `p` that keeps its marks (a light mark holds a light, a
// no-light mark none), up to `limit`: lights[i] per framed index.
std::vector<std::vector<bool>> all_solutions(const Position& p, std::size_t limit);

// A plain board: per open cell light, none or free, and lit or not.
class Replay {
 public:
  explicit Replay(const Position& p);

  bool free(std::int32_t i) const { return state_[static_cast<std::size_t>(i)] == kFree; }
  bool light(std::int32_t i) const { return state_[static_cast<std::size_t>(i)] == kLight; }
  bool lit(std::int32_t i) const { return lit_[static_cast<std::size_t>(i)] > 0; }
  bool settled(std::int32_t i) const;  // a wall, or an open cell that is not free
  std::int32_t free_count() const;

  // Applies one settlement: a light also settles its sight as none.
  // Returns "" or what is wrong (the cell was not free).
  std::string apply(const explain::Settled& s);
  // What `c` says is broken, checked on this board: "" when it holds.
  std::string holds(const explain::Conflict& c) const;

 private:
  enum State : std::uint8_t { kFree, kLight, kNone };
  const Position& p_;
  std::vector<State> state_;
  std::vector<int> lit_;
};

// The lights of the position's marks and of the walkthrough's steps.
std::vector<bool> lights_of(const Position& p, const explain::Walkthrough& w);

// Whether `lights` solve `p` by the rules: no two lights in sight of each
// other, every open cell lit, every number met, every mark kept. Returns ""
// or what is wrong.
std::string solution_fault(const Position& p, const std::vector<bool>& lights);

// Checks a walkthrough against the rules alone: every step settles only free
// cells; every `because` cell is a wall, a mark, or settled by then (its own
// cells included); every trial's chain, replayed on the board under its
// assumption, settles free cells, rests on settled cells and reaches a
// conflict that holds; a solved walkthrough's lights solve the position; a
// broken one's conflict holds after its steps. Returns "" or the first fault.
std::string check_walkthrough(const Position& p, const explain::Walkthrough& w);

}  // namespace akari::testing
