#include <cstddef>
#include <string>
#include <utility>

#include "render/overlay.h"
#include "render/render.h"

namespace akari {

namespace {

using namespace render_detail;

constexpr int kCell = 32;    // side of a cell
constexpr int kPad = 4;      // blank round the picture
constexpr int kLabels = 28;  // room for the row and column numbers

// Appends the parts in order; numbers as decimal integers.
struct Svg {
  std::string text;

  Svg& operator<<(const char* s) {
    text += s;
    return *this;
  }
  Svg& operator<<(char ch) {
    text += ch;
    return *this;
  }
  Svg& operator<<(int n) {
    text += std::to_string(n);
    return *this;
  }
};

}  // namespace

std::string render_svg(std::int32_t width, std::int32_t height, std::span<const CellCode> cells,
                       const RenderOptions& options) {
  const std::vector<std::uint8_t> overlays = checked_overlays(width, height, cells, options);
  const std::int32_t stride = width + 2;
  const int left = kPad + (options.labels ? kLabels : 0);
  const int top = left;
  const int grid_w = width * kCell, grid_h = height * kCell;
  const int total_w = left + grid_w + kPad, total_h = top + grid_h + kPad;

  Svg svg;
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << total_w << "\" height=\""
      << total_h << "\" viewBox=\"0 0 " << total_w << ' ' << total_h
      << "\" font-family=\"sans-serif\" text-anchor=\"middle\">\n"
      << "<title>Light Up " << width << " x " << height << "</title>\n"
      << "<defs><pattern id=\"hatch\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\""
         " patternTransform=\"rotate(45)\"><rect width=\"2.5\" height=\"6\" fill=\"#d62728\"/>"
         "</pattern></defs>\n"
      << "<rect x=\"" << left << "\" y=\"" << top << "\" width=\"" << grid_w << "\" height=\""
      << grid_h << "\" fill=\"#fff\"/>\n";

  if (options.labels) {
    for (std::int32_t c = 1; c <= width; ++c)
      svg << "<text class=\"col-label\" x=\"" << left + (c - 1) * kCell + kCell / 2 << "\" y=\""
          << top - 9 << "\" font-size=\"14\">" << c << "</text>\n";
    for (std::int32_t r = 1; r <= height; ++r)
      svg << "<text class=\"row-label\" x=\"" << left - 6 << "\" y=\""
          << top + (r - 1) * kCell + kCell / 2 + 5 << "\" font-size=\"14\" text-anchor=\"end\">"
          << r << "</text>\n";
  }

  // The thin lines between cells, under everything else.
  svg << "<path stroke=\"#999\" stroke-width=\"1\" fill=\"none\" d=\"";
  for (std::int32_t c = 1; c < width; ++c)
    svg << 'M' << left + c * kCell << ' ' << top << 'v' << grid_h;
  for (std::int32_t r = 1; r < height; ++r)
    svg << 'M' << left << ' ' << top + r * kCell << 'h' << grid_w;
  svg << "\"/>\n";

  for (std::int32_t r = 1; r <= height; ++r)
    for (std::int32_t c = 1; c <= width; ++c) {
      const std::size_t i = static_cast<std::size_t>(r * stride + c);
      const CellCode code = cells[i];
      const int x = left + (c - 1) * kCell, y = top + (r - 1) * kCell;
      const int cx = x + kCell / 2, cy = y + kCell / 2;
      const auto square = [&](const char* cls, const char* fill) {
        svg << "<rect class=\"" << cls << "\" x=\"" << x << "\" y=\"" << y << "\" width=\"" << kCell
            << "\" height=\"" << kCell << "\" fill=\"" << fill << "\"/>\n";
      };

      if (code <= WALL) square("wall", "#000");
      if (code == LIGHT || code == LIT) square("lit", "#fff3b0");
      if (overlays[i] & kBroken) {
        svg << "<rect class=\"broken\" x=\"" << x + 2 << "\" y=\"" << y + 2 << "\" width=\""
            << kCell - 4 << "\" height=\"" << kCell - 4
            << "\" fill=\"url(#hatch)\" stroke=\"#d62728\" stroke-width=\"2\"/>\n";
      }

      if ((overlays[i] & kUndetermined) && code >= LIGHT) {
        svg << "<text class=\"undetermined\" x=\"" << cx << "\" y=\"" << cy + 7
            << "\" font-size=\"20\" font-weight=\"bold\" fill=\"#7a3fbf\">?</text>\n";
      } else if (code <= CLUE_4) {
        svg << "<text class=\"number\" x=\"" << cx << "\" y=\"" << cy + 7
            << "\" font-size=\"20\" font-weight=\"bold\" fill=\"#fff\">" << code << "</text>\n";
      } else if (code == LIGHT) {
        svg << "<circle class=\"light\" data-row=\"" << r << "\" data-col=\"" << c << "\" cx=\""
            << cx << "\" cy=\"" << cy << "\" r=\"10\" fill=\"#ffc400\" stroke=\"#000\""
            << " stroke-width=\"1.5\"/>\n";
      } else if (code == LIT) {
        svg << "<circle class=\"lit-dot\" cx=\"" << cx << "\" cy=\"" << cy
            << "\" r=\"2\" fill=\"#8a6d00\"/>\n";
      } else if (code == NO_LIGHT) {
        svg << "<path class=\"no-light\" d=\"M" << cx - 6 << ' ' << cy - 6 << "l12 12m0 -12l-12 12"
            << "\" stroke=\"#444\" stroke-width=\"2\" stroke-linecap=\"round\"/>\n";
      }
    }

  svg << "<rect x=\"" << left << "\" y=\"" << top << "\" width=\"" << grid_w << "\" height=\""
      << grid_h << "\" fill=\"none\" stroke=\"#000\" stroke-width=\"2\"/>\n";

  // The frames of a step go on top, so that the lines do not hide them.
  for (std::int32_t r = 1; r <= height; ++r)
    for (std::int32_t c = 1; c <= width; ++c) {
      const std::uint8_t o = overlays[static_cast<std::size_t>(r * stride + c)];
      const int x = left + (c - 1) * kCell, y = top + (r - 1) * kCell;
      if (o & kStep)
        svg << "<rect class=\"step\" x=\"" << x + 3 << "\" y=\"" << y + 3 << "\" width=\""
            << kCell - 6 << "\" height=\"" << kCell - 6
            << "\" fill=\"none\" stroke=\"#1f5fd6\" stroke-width=\"3\"/>\n";
      if (o & kBecause)
        svg << "<rect class=\"because\" x=\"" << x + 7 << "\" y=\"" << y + 7 << "\" width=\""
            << kCell - 14 << "\" height=\"" << kCell - 14
            << "\" fill=\"none\" stroke=\"#1a9641\" stroke-width=\"2.5\""
               " stroke-dasharray=\"4 3\"/>\n";
    }

  svg << "</svg>\n";
  return std::move(svg.text);
}

}  // namespace akari
