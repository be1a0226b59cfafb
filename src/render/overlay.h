// What the two renderers share: the check of their input and the overlays
// gathered per cell.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "render/render.h"

namespace akari::render_detail {

enum Overlay : std::uint8_t {
  kUndetermined = 1,
  kBroken = 2,
  kStep = 4,
  kBecause = 8,
};

// Throws std::invalid_argument on a board that render.h rules out. Returns a
// mask of Overlay bits for each index of the framed board; indices that are
// not puzzle cells stay 0.
std::vector<std::uint8_t> checked_overlays(std::int32_t width, std::int32_t height,
                                           std::span<const CellCode> cells,
                                           const RenderOptions& options);

// The number of decimal digits of n >= 0.
int decimal_digits(std::int32_t n);

}  // namespace akari::render_detail
