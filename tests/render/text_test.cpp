#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cases.h"
#include "render/render.h"

namespace akari {
namespace {

using testing::Case;
using testing::cases;
using testing::contains;
using testing::Grid;

// East Asian Width of the code points a picture might use, as Unicode's
// EastAsianWidth.txt gives them (ranges are inclusive).
enum class Eaw { N, Na, H, W, F, A };
struct EawRange {
  char32_t first, last;
  Eaw width;
};
constexpr EawRange kEaw[] = {
    {0x0020, 0x007E, Eaw::Na},  // printable ASCII
    {0x00D7, 0x00D7, Eaw::A},   // ×
    {0x2500, 0x254B, Eaw::A},   // box drawing ─ │ ┌ ...
    {0x25A0, 0x25A1, Eaw::A},   // ■ □
    {0x25CB, 0x25CB, Eaw::A},   // ○
    {0x25CF, 0x25CF, Eaw::A},   // ●
    {0x3000, 0x3000, Eaw::F},   // ideographic space
    {0x3001, 0x303E, Eaw::W},   // CJK punctuation
    {0xFF01, 0xFF60, Eaw::F},   // full-width forms ０ ＊ ＋ ...
    {0xFF61, 0xFFBE, Eaw::H},   // half-width forms
};

// The display width of one line of UTF-8, or nothing if the line holds a
// byte sequence that is not UTF-8, a code point outside the table, or one
// whose width is neither N, Na, H nor W.
std::optional<int> display_width(const std::string& line) {
  int width = 0;
  for (std::size_t i = 0; i < line.size();) {
    const auto byte = static_cast<unsigned char>(line[i]);
    const int length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > line.size()) return std::nullopt;
    char32_t cp = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(line[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (next & 0x3F);
    }
    i += length;
    const EawRange* found = nullptr;
    for (const EawRange& range : kEaw)
      if (cp >= range.first && cp <= range.last) found = &range;
    if (!found || found->width == Eaw::A || found->width == Eaw::F) return std::nullopt;
    width += found->width == Eaw::W ? 2 : 1;
  }
  return width;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(DisplayWidth, RejectsTheCharactersOfTheSolversPicture) {
  for (const char* s :
       {"\u25CB", "\u25CF", "\u00D7", "\u2500", "\u2502", "\u25A0", "\uFF10", "\u3000", "\xE3\x80"})
    EXPECT_FALSE(display_width(s).has_value()) << s;
  EXPECT_EQ(display_width("ab \u3001\uFF61"), 6);
}

TEST(RenderText, EveryLineIsOfAllowedCharactersAndOfOneWidth) {
  for (const Case& k : cases()) {
    const std::string text = render_text(k.grid.width, k.grid.height, k.grid.cells, k.options);
    SCOPED_TRACE(text);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    const std::vector<std::string> lines = lines_of(text);
    const std::optional<int> first = display_width(lines.front());
    ASSERT_TRUE(first.has_value());
    for (const std::string& line : lines) EXPECT_EQ(display_width(line), first) << line;
  }
}

// Reads a picture back: the code of each cell, the marker before it and
// whether it shows `?`. Finds each cell by its row and column numbers when the
// picture has them, else by counting from the frame.
struct ReadBack {
  std::map<std::pair<int, int>, char> glyph, marker;
};

ReadBack read_back(const std::string& text, bool labels) {
  const std::vector<std::string> lines = lines_of(text);
  std::size_t frame = 0;
  while (frame < lines.size() && lines[frame].find("+-") == std::string::npos) ++frame;
  const std::size_t bar = lines[frame].find('+');

  std::map<int, std::size_t> column_at;  // column number -> position of its glyph
  if (labels) {
    for (std::size_t x = 0; x < lines[0].size(); ++x) {
      std::string number;
      for (std::size_t k = 0; k < frame; ++k)
        if (lines[k][x] != ' ') number += lines[k][x];
      if (!number.empty()) column_at[std::stoi(number)] = x;
    }
  } else {
    for (std::size_t x = bar + 2; x + 2 < lines[frame].size(); x += 2)
      column_at[static_cast<int>((x - bar) / 2)] = x;
  }

  ReadBack out;
  for (std::size_t k = frame + 1; k + 1 < lines.size(); ++k) {
    const std::string& line = lines[k];
    EXPECT_EQ(line[bar], '|');
    const int row = labels ? std::stoi(line.substr(0, bar)) : static_cast<int>(k - frame);
    for (const auto& [column, x] : column_at) {
      out.glyph[{row, column}] = line[x];
      out.marker[{row, column}] = line[x - 1];
    }
  }
  return out;
}

TEST(RenderText, EachCellShowsItsCodeAndMarkerUnderItsNumbers) {
  for (const Case& k : cases()) {
    const Grid& g = k.grid;
    const std::string text = render_text(g.width, g.height, g.cells, k.options);
    SCOPED_TRACE(text);
    const ReadBack back = read_back(text, k.options.labels);
    ASSERT_EQ(back.glyph.size(), static_cast<std::size_t>(g.width * g.height));
    for (std::int32_t r = 1; r <= g.height; ++r)
      for (std::int32_t c = 1; c <= g.width; ++c) {
        const std::int32_t i = g.at(r, c);
        const CellCode code = g.cells[static_cast<std::size_t>(i)];
        char glyph = testing::kGlyphs[static_cast<std::size_t>(code)];
        if (code >= LIGHT && contains(k.options.undetermined, i)) glyph = '?';
        const char marker = contains(k.options.broken, i)    ? '!'
                            : contains(k.options.step, i)    ? '>'
                            : contains(k.options.because, i) ? '='
                                                             : ' ';
        EXPECT_EQ(back.glyph.at({r, c}), glyph) << "r" << r << "c" << c;
        EXPECT_EQ(back.marker.at({r, c}), marker) << "r" << r << "c" << c;
      }
  }
}

TEST(RenderText, SmallBoardExactly) {
  Grid g(3, 2, {LIGHT, LIT, CLUE_1, NO_LIGHT, WALL, UNDECIDED});
  RenderOptions options;
  options.step = {g.at(1, 1)};
  options.because = {g.at(1, 3)};
  options.broken = {g.at(2, 1)};
  EXPECT_EQ(render_text(3, 2, g.cells, options),
            "    1 2 3  \n"
            "  +-------+\n"
            "1 |>* .=1 |\n"
            "2 |!x #   |\n"
            "  +-------+\n");
  options = {};
  options.labels = false;
  options.undetermined = {g.at(1, 2), g.at(1, 3), g.at(2, 3)};
  EXPECT_EQ(render_text(3, 2, g.cells, options),
            "+-------+\n"
            "| * ? 1 |\n"
            "| x # ? |\n"
            "+-------+\n");
}

TEST(Render, RejectsABoardThatDoesNotFit) {
  Grid g(2, 2, {9, 9, 9, 9});
  std::vector<CellCode> bad = g.cells;
  bad[static_cast<std::size_t>(g.at(2, 2))] = 10;
  std::vector<CellCode> negative = g.cells;
  negative[static_cast<std::size_t>(g.at(1, 1))] = -1;
  for (const auto& [w, h, cells] : std::vector<std::tuple<int, int, std::vector<CellCode>>>{
           {2, 3, g.cells}, {-1, 2, g.cells}, {2, 2, bad}, {2, 2, negative}}) {
    EXPECT_THROW(render_text(w, h, cells), std::invalid_argument);
    EXPECT_THROW(render_svg(w, h, cells), std::invalid_argument);
  }
}

}  // namespace
}  // namespace akari
