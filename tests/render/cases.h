// Boards for the renderer tests: one solved puzzle and boards of every code
// with overlays, chosen at random from fixed seeds.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "render/render.h"
#include "support/grid.h"

namespace akari::testing {

struct Case {
  std::string name;
  Grid grid;
  RenderOptions options;
};

// The cell codes in the order of their glyphs in the text picture.
inline constexpr std::string_view kGlyphs = "01234#*.x ";

// A board from rows of text-picture glyphs.
inline Grid grid_of(const std::vector<std::string>& rows) {
  std::vector<CellCode> puzzle;
  for (const std::string& row : rows)
    for (const char ch : row) puzzle.push_back(static_cast<CellCode>(kGlyphs.find(ch)));
  return Grid(static_cast<std::int32_t>(rows[0].size()), static_cast<std::int32_t>(rows.size()),
              puzzle);
}

// examples/classic-10x10.txt as akari solves it.
inline Grid classic_solved() {
  return grid_of({
      "*.1*#*.#.*",
      "#...*2.#*.",
      ".*..#.*..1",
      "*4*.1*.#.*",
      "#*.#.#.*11",
      "1.##*....1",
      "*#.*4*.#.*",
      ".#..*.0.*.",
      ".#*......#",
      ".*.#..#*2*",
  });
}

inline Case random_case(std::int32_t w, std::int32_t h, unsigned seed, bool labels) {
  std::mt19937 rng(seed);
  std::vector<CellCode> puzzle(static_cast<std::size_t>(w * h));
  for (CellCode& code : puzzle) code = static_cast<CellCode>(rng() % 10);
  Case out{"random-" + std::to_string(w) + "x" + std::to_string(h) + (labels ? "" : "-bare"),
           Grid(w, h, puzzle),
           {}};
  out.options.labels = labels;
  for (std::int32_t r = 1; r <= h; ++r)
    for (std::int32_t c = 1; c <= w; ++c) {
      const std::int32_t i = out.grid.at(r, c);
      if (rng() % 5 == 0) out.options.undetermined.push_back(i);
      if (rng() % 7 == 0) out.options.broken.push_back(i);
      if (rng() % 6 == 0) out.options.step.push_back(i);
      if (rng() % 4 == 0) out.options.because.push_back(i);
    }
  // Not puzzle cells: ignored.
  out.options.step.push_back(-1);
  out.options.because.push_back(0);
  out.options.broken.push_back(static_cast<std::int32_t>(out.grid.cells.size()));
  return out;
}

inline std::vector<Case> cases() {
  std::vector<Case> all;
  all.push_back({"classic-solved", classic_solved(), {}});
  unsigned seed = 1;
  for (const bool labels : {true, false})
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{
             {1, 1}, {3, 2}, {9, 9}, {10, 10}, {12, 3}, {2, 11}, {30, 20}, {101, 2}, {0, 0}})
      all.push_back(random_case(w, h, seed++, labels));
  return all;
}

inline bool contains(const std::vector<std::int32_t>& v, std::int32_t i) {
  for (const std::int32_t x : v)
    if (x == i) return true;
  return false;
}

}  // namespace akari::testing
