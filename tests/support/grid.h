// Test helper: a framed board built from its puzzle cells, row by row.
#pragma once

#include <cstdint>
#include <vector>

#include "board/board.h"

namespace akari::testing {

struct Grid {
  std::int32_t width = 0, height = 0, stride = 0;
  std::vector<CellCode> cells;

  Grid(std::int32_t w, std::int32_t h, const std::vector<CellCode>& puzzle)
      : width(w),
        height(h),
        stride(w + 2),
        cells(static_cast<std::size_t>((w + 2) * (h + 2)), WALL) {
    for (std::int32_t r = 1; r <= h; ++r)
      for (std::int32_t c = 1; c <= w; ++c)
        cells[at(r, c)] = puzzle[static_cast<std::size_t>((r - 1) * w + (c - 1))];
  }

  std::int32_t at(std::int32_t r, std::int32_t c) const { return r * stride + c; }
  std::int32_t byte_size() const { return static_cast<std::int32_t>(cells.size() * 4); }
  CellCode* data() { return cells.data(); }
  // The board as the solver takes it; valid while `cells` keeps its storage.
  Board board() { return {width, height, stride, cells.data(), byte_size()}; }

  // The puzzle cells, row by row, without the frame.
  std::vector<CellCode> puzzle() const {
    std::vector<CellCode> out;
    for (std::int32_t r = 1; r <= height; ++r)
      for (std::int32_t c = 1; c <= width; ++c) out.push_back(cells[at(r, c)]);
    return out;
  }

  bool frame_intact() const {
    for (std::int32_t r = 0; r < height + 2; ++r)
      for (std::int32_t c = 0; c < width + 2; ++c)
        if ((r == 0 || c == 0 || r == height + 1 || c == width + 1) &&
            cells[r * stride + c] != WALL)
          return false;
    return true;
  }
};

}  // namespace akari::testing
