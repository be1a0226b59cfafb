#include "render/overlay.h"

#include <cstddef>
#include <stdexcept>

namespace akari::render_detail {

std::vector<std::uint8_t> checked_overlays(std::int32_t width, std::int32_t height,
                                           std::span<const CellCode> cells,
                                           const RenderOptions& options) {
  if (width < 0 || height < 0 ||
      cells.size() !=
          (static_cast<std::size_t>(width) + 2) * (static_cast<std::size_t>(height) + 2))
    throw std::invalid_argument("board size does not match its cells");
  const std::int32_t stride = width + 2;
  for (std::int32_t r = 1; r <= height; ++r)
    for (std::int32_t c = 1; c <= width; ++c) {
      const CellCode code = cells[static_cast<std::size_t>(r * stride + c)];
      if (code < CLUE_0 || code > UNDECIDED) throw std::invalid_argument("unknown cell code");
    }

  std::vector<std::uint8_t> mask(cells.size(), 0);
  const auto add = [&](const std::vector<std::int32_t>& indices, Overlay bit) {
    for (const std::int32_t i : indices) {
      const std::int32_t r = i / stride, c = i % stride;
      if (i >= 0 && r >= 1 && r <= height && c >= 1 && c <= width)
        mask[static_cast<std::size_t>(i)] |= bit;
    }
  };
  add(options.undetermined, kUndetermined);
  add(options.broken, kBroken);
  add(options.step, kStep);
  add(options.because, kBecause);
  return mask;
}

int decimal_digits(std::int32_t n) {
  int digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

}  // namespace akari::render_detail
