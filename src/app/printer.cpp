#include "app/printer.h"

#include <cstddef>
#include <string_view>

#include "app/console.h"

namespace akari {

namespace {

// Shift-JIS (code page 932) glyph of each cell code, indexed by the code.
constexpr char kCellGlyph[10][2] = {
    {'\x82', '\x4F'},  // CLUE_0    ０
    {'\x82', '\x50'},  // CLUE_1    １
    {'\x82', '\x51'},  // CLUE_2    ２
    {'\x82', '\x52'},  // CLUE_3    ３
    {'\x82', '\x53'},  // CLUE_4    ４
    {'\x81', '\xA1'},  // WALL      ■
    {'\x81', '\x9B'},  // LIGHT     ○
    {'\x81', '\x7B'},  // LIT       ＋
    {'\x81', '\x7E'},  // NO_LIGHT  ×
    {'\x81', '\x40'},  // UNDECIDED full-width space
};

constexpr char kTopLeft[2] = {'\x84', '\xA1'};      // ┌
constexpr char kHorizontal[2] = {'\x84', '\x9F'};   // ─
constexpr char kTopRight[2] = {'\x84', '\xA2'};     // ┐
constexpr char kVertical[2] = {'\x84', '\xA0'};     // │
constexpr char kBottomLeft[2] = {'\x84', '\xA4'};   // └
constexpr char kBottomRight[2] = {'\x84', '\xA3'};  // ┘

// Collects glyphs in a fixed buffer so that a large board goes out in a few
// big writes and nothing is allocated.
struct LineBuffer {
  char bytes[4096];
  std::size_t used = 0;

  void glyph(const char (&g)[2]) {
    if (used + 2 > sizeof bytes) flush();
    bytes[used++] = g[0];
    bytes[used++] = g[1];
  }
  void line_feed() {
    if (used + 1 > sizeof bytes) flush();
    bytes[used++] = '\n';
  }
  void flush() {
    console_write(std::string_view(bytes, used));
    used = 0;
  }
};

void edge_line(LineBuffer& out, std::int32_t width, const char (&left)[2], const char (&right)[2]) {
  out.glyph(left);
  for (std::int32_t c = 0; c < width; ++c) out.glyph(kHorizontal);
  out.glyph(right);
  out.line_feed();
}

}  // namespace

void print_board(std::int32_t width, std::int32_t height, std::int32_t stride,
                 const CellCode* cells) {
  LineBuffer out;
  edge_line(out, width, kTopLeft, kTopRight);
  for (std::int32_t r = 1; r <= height; ++r) {
    out.glyph(kVertical);
    const CellCode* row = cells + static_cast<std::ptrdiff_t>(r) * stride;
    for (std::int32_t c = 1; c <= width; ++c) out.glyph(kCellGlyph[row[c]]);
    out.glyph(kVertical);
    out.line_feed();
  }
  edge_line(out, width, kBottomLeft, kBottomRight);
  out.flush();
}

}  // namespace akari
