// Puzzles the notation tests share, and how a test prints one. Every test
// that compares puzzles includes this header, so that they all print them
// the same way.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>

#include "puzzle/notation.h"
#include "puzzle/puzzle.h"

namespace akari {

// A puzzle in a failed expectation: "WxH", the codes row by row, and the
// marks (. none, L light, N no light) when there are any.
inline void PrintTo(const Puzzle& p, std::ostream* os) {
  *os << p.width << 'x' << p.height;
  for (std::size_t i = 0; i < p.cells.size(); ++i)
    *os << (i % static_cast<std::size_t>(p.width) == 0 ? " " : "") << int{p.cells[i]};
  if (p.marks.empty()) return;
  *os << " marks";
  for (std::size_t i = 0; i < p.marks.size(); ++i)
    *os << (i % static_cast<std::size_t>(p.width) == 0 ? " " : "")
        << ".LN"[static_cast<int>(p.marks[i])];
}

}  // namespace akari

namespace akari::testing {

// 5 columns, 3 rows:   1 . . # .
//                      . . . . .
//                      . 0 . . 4
inline const Puzzle kSample{5,
                            3,
                            {1, 9, 9, 5, 9,  //
                             9, 9, 9, 9, 9,  //
                             9, 0, 9, 9, 4},
                            {}};

// The sample with a player's light on row 1, column 2 and a no-light mark on
// row 2, column 3.
inline Puzzle marked_sample() {
  Puzzle p = kSample;
  p.marks.assign(p.cells.size(), Mark::kNone);
  p.marks[1] = Mark::kLight;
  p.marks[7] = Mark::kNoLight;
  return p;
}

// A random puzzle of walls, numbered walls and open cells, up to the sizes
// given; open cells from 30 to 99 in 100, so that long runs occur.
inline Puzzle random_puzzle(std::mt19937& rng, int max_width, int max_height) {
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  Puzzle p;
  p.width = 1 + pick(max_width);
  p.height = 1 + pick(max_height);
  const int open_percent = 30 + pick(70);
  for (int i = 0; i < p.width * p.height; ++i) {
    const int roll = pick(100);
    p.cells.push_back(static_cast<std::uint8_t>(roll < open_percent ? UNDECIDED
                                                : roll % 3 == 0     ? WALL
                                                                    : roll % 5));
  }
  return p;
}

// Random marks on the open cells of `p`, or none at all.
inline void add_random_marks(std::mt19937& rng, Puzzle& p) {
  if (rng() % 2 == 0) return;
  p.marks.assign(p.cells.size(), Mark::kNone);
  for (std::size_t i = 0; i < p.cells.size(); ++i)
    if (p.cells[i] == UNDECIDED) p.marks[i] = static_cast<Mark>(rng() % 3);
  // A puzzle without a mark has no marks at all, as the readers give it.
  bool any = false;
  for (const Mark m : p.marks) any = any || m != Mark::kNone;
  if (!any) p.marks.clear();
}

// Text that a reader must refuse at LINE:COLUMN, with a reason that holds
// `reason_part`.
struct BadText {
  const char* name;
  std::string text;
  std::int64_t line, column;
  const char* reason_part;
  friend void PrintTo(const BadText& k, std::ostream* os) { *os << k.name; }
};

inline void expect_refused_at(const ReadResult& r, const BadText& k) {
  ASSERT_FALSE(r.puzzle);
  const std::string message = format_error("p.txt", r.error);
  const std::string where =
      "p.txt:" + std::to_string(k.line) + ":" + std::to_string(k.column) + ": ";
  EXPECT_EQ(message.substr(0, where.size()), where) << message;
  EXPECT_NE(message.find(k.reason_part), std::string::npos) << message;
}

}  // namespace akari::testing
