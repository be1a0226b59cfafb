#include "puzzle/detail.h"

#include <cstdio>

namespace akari::detail {

std::string quote_char(char c) {
  if (is_printable(c)) return std::string{'\'', c, '\''};
  char hex[16];
  std::snprintf(hex, sizeof hex, "byte 0x%02X", static_cast<unsigned char>(c));
  return hex;
}

std::string found_text(TextInput& in) {
  if (in.peek() == TextInput::kEnd) return "the end of the file";
  if (in.next_is(TextInput::kByteOrderMark)) return "a UTF-8 byte order mark (bytes EF BB BF)";
  return quote_char(static_cast<char>(in.peek()));
}

std::string size_text(std::int64_t capped_value) {
  if (capped_value > kSizeCap) return "more than " + std::to_string(kSizeCap);
  return std::to_string(capped_value);
}

std::string grid_text(std::int64_t columns, std::int64_t rows) {
  return "a grid of " + size_text(columns) + (columns == 1 ? " column" : " columns") + " and " +
         size_text(rows) + (rows == 1 ? " row" : " rows");
}

bool at_line_end(TextInput& in) {
  const int c = in.peek();
  return c == TextInput::kEnd || c == '\n' ||
         (c == '\r' && (in.peek(1) == '\n' || in.peek(1) == TextInput::kEnd));
}

bool take_line_end(TextInput& in) {
  if (!at_line_end(in)) return false;
  if (!in.take("\r\n") && !in.take("\r")) in.take("\n");
  return true;
}

void add_cell(Puzzle& puzzle, std::uint8_t code, Mark mark) {
  if (mark != Mark::kNone || !puzzle.marks.empty()) {
    puzzle.marks.resize(puzzle.cells.size(), Mark::kNone);  // at the first mark
    puzzle.marks.push_back(mark);
  }
  puzzle.cells.push_back(code);
}

bool spelled_cell(const CellSpelling& spelling, int c, std::uint8_t& code, Mark& mark) {
  mark = c == spelling.light ? Mark::kLight : c == spelling.no_light ? Mark::kNoLight : Mark::kNone;
  if (c >= '0' && c <= '0' + CLUE_4)
    code = static_cast<std::uint8_t>(c - '0');
  else if (c > 0 && spelling.wall.find(static_cast<char>(c)) != std::string_view::npos)
    code = WALL;
  else if (mark != Mark::kNone ||
           (c > 0 && spelling.open.find(static_cast<char>(c)) != std::string_view::npos))
    code = UNDECIDED;
  else
    return false;
  return true;
}

void write_rows(const Puzzle& puzzle, const CellSpelling& spelling, char separator,
                std::string& out) {
  out.reserve(out.size() + puzzle.cells.size() * (separator != 0 ? 2 : 1) +
              static_cast<std::size_t>(puzzle.height));
  std::size_t i = 0;
  for (std::int32_t r = 0; r < puzzle.height; ++r) {
    for (std::int32_t c = 0; c < puzzle.width; ++c, ++i) {
      if (c > 0 && separator != 0) out += separator;
      const int code = puzzle.cells[i];
      const Mark mark = mark_at(puzzle, i);
      if (code <= CLUE_4)
        out += static_cast<char>('0' + code);
      else if (code == WALL)
        out += spelling.wall[0];
      else if (code == LIGHT || mark == Mark::kLight)
        out += spelling.light;
      else if (code == NO_LIGHT || mark == Mark::kNoLight)
        out += spelling.no_light;
      else
        out += spelling.open[0];
    }
    out += '\n';
  }
}

}  // namespace akari::detail
