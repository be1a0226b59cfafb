#include <cstddef>
#include <string>

#include "render/overlay.h"
#include "render/render.h"

namespace akari {

namespace {

using namespace render_detail;

constexpr char kGlyph[10] = {'0', '1', '2', '3', '4', '#', '*', '.', 'x', ' '};

char marker(std::uint8_t overlays) {
  if (overlays & kBroken) return '!';
  if (overlays & kStep) return '>';
  if (overlays & kBecause) return '=';
  return ' ';
}

}  // namespace

std::string render_text(std::int32_t width, std::int32_t height, std::span<const CellCode> cells,
                        const RenderOptions& options) {
  const std::vector<std::uint8_t> overlays = checked_overlays(width, height, cells, options);
  const std::int32_t stride = width + 2;
  const int row_digits = options.labels ? decimal_digits(height) : 0;
  const std::string margin(options.labels ? static_cast<std::size_t>(row_digits) + 1 : 0, ' ');
  std::string out;

  if (options.labels) {
    // One line per digit of the widest column number, the units last; a
    // column shows a digit only where its number has one.
    const int lines = decimal_digits(width);
    std::int32_t place = 1;
    for (int i = 1; i < lines; ++i) place *= 10;
    for (; place >= 1; place /= 10) {
      out += margin;
      out += ' ';
      for (std::int32_t c = 1; c <= width; ++c) {
        out += ' ';
        out += c >= place ? static_cast<char>('0' + c / place % 10) : ' ';
      }
      out += "  \n";
    }
  }

  const std::string edge =
      margin + '+' + std::string(static_cast<std::size_t>(2 * width + 1), '-') + "+\n";
  out += edge;
  for (std::int32_t r = 1; r <= height; ++r) {
    if (options.labels) {
      const std::string number = std::to_string(r);
      out.append(static_cast<std::size_t>(row_digits) - number.size(), ' ');
      out += number;
      out += ' ';
    }
    out += '|';
    for (std::int32_t c = 1; c <= width; ++c) {
      const std::size_t i = static_cast<std::size_t>(r * stride + c);
      const CellCode code = cells[i];
      out += marker(overlays[i]);
      out += (overlays[i] & kUndetermined) && code >= LIGHT ? '?' : kGlyph[code];
    }
    out += " |\n";
  }
  out += edge;
  return out;
}

}  // namespace akari
