#include "puzzle/puzzle.h"

#include <cstddef>
#include <limits>

namespace akari {

bool fits_solver(std::int64_t width, std::int64_t height) {
  constexpr std::int64_t kCells = std::numeric_limits<std::int32_t>::max() / 4;
  if (width < 1 || height < 1 || width > kCells || height > kCells) return false;
  // Both factors are below 2^29 here, so the product fits in 64 bits.
  return (width + 2) * (height + 2) <= kCells;
}

std::int32_t framed_byte_size(std::int32_t width, std::int32_t height) {
  return (width + 2) * (height + 2) * static_cast<std::int32_t>(sizeof(CellCode));
}

void write_framed(const Puzzle& p, CellCode* cells) {
  const std::int32_t stride = p.width + 2;
  CellCode* row = cells;
  for (std::int32_t c = 0; c < stride; ++c) *row++ = WALL;
  const std::uint8_t* from = p.cells.data();
  for (std::int32_t r = 0; r < p.height; ++r) {
    *row++ = WALL;
    for (std::int32_t c = 0; c < p.width; ++c) *row++ = *from++;
    *row++ = WALL;
  }
  for (std::int32_t c = 0; c < stride; ++c) *row++ = WALL;
}

FramedBoard FramedBoard::open(std::int32_t width, std::int32_t height) {
  Puzzle p;
  p.width = width;
  p.height = height;
  p.cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), UNDECIDED);
  return frame(p);
}

FramedBoard frame(const Puzzle& p) {
  FramedBoard b;
  b.width = p.width;
  b.height = p.height;
  b.stride = p.width + 2;
  b.cells.resize(static_cast<std::size_t>(framed_byte_size(p.width, p.height)) / sizeof(CellCode));
  write_framed(p, b.cells.data());
  return b;
}

Puzzle unframe(const FramedBoard& b) {
  Puzzle p;
  p.width = b.width;
  p.height = b.height;
  p.cells.reserve(static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height));
  for (std::int32_t r = 1; r <= b.height; ++r)
    for (std::int32_t c = 1; c <= b.width; ++c)
      p.cells.push_back(static_cast<std::uint8_t>(b.cells[static_cast<std::size_t>(b.at(r, c))]));
  return p;
}

}  // namespace akari
