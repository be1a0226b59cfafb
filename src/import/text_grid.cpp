#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import/detail.h"
#include "import/import.h"

namespace akari {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The cell code of a grid character, or -1 when it names no cell.
CellCode cell_code(char c) {
  switch (c) {
    case '.': case '-': return UNDECIDED;
    case '#': case 'x': case 'X': return WALL;
    case '0': case '1': case '2': case '3': case '4': return c - '0';
    default: return -1;
  }
}

struct Line {
  std::string_view text;  // without its line end
  std::int32_t number;
};

std::vector<Line> split_lines(std::string_view text) {
  std::vector<Line> lines;
  std::int32_t number = 1;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back({line, number++});
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool is_blank_line(std::string_view line) {
  for (char c : line)
    if (!is_blank(c)) return false;
  return true;
}

struct Token {
  std::string_view text;
  std::int32_t column;
};

std::vector<Token> blank_separated(std::string_view line) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    if (is_blank(line[i])) { ++i; continue; }
    const std::size_t start = i;
    while (i < line.size() && !is_blank(line[i])) ++i;
    tokens.push_back({line.substr(start, i - start), static_cast<std::int32_t>(start + 1)});
  }
  return tokens;
}

bool all_digits(std::string_view s) {
  for (char c : s)
    if (!is_digit(c)) return false;
  return !s.empty();
}

std::int64_t capped_value(std::string_view digits) {
  std::int64_t v = 0;
  for (char c : digits) v = std::min(v * 10 + (c - '0'), detail::kSizeCap + 1);
  return v;
}

ImportResult fail(std::int32_t line, std::int32_t column, std::string reason) {
  return {std::nullopt, {std::move(reason), line, column}};
}

std::string count(std::int64_t n, const char* noun) {
  return std::to_string(n) + ' ' + noun + (n == 1 ? "" : "s");
}

}  // namespace

ImportResult parse_text_grid(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // editors' UTF-8 mark
  const std::vector<Line> lines = split_lines(text);

  // A size line "ROWS COLUMNS" is the first non-blank line when it holds
  // exactly two numbers. Then the grid must agree with it.
  bool has_size_line = false;
  std::int64_t want_rows = 0, want_columns = 0;
  std::int32_t size_line = 0;

  Puzzle puzzle;
  std::int32_t first_row_line = 0;
  std::int32_t blank_after_rows = 0;  // a blank line seen since the last row
  for (const Line& line : lines) {
    if (is_blank_line(line.text)) {
      if (puzzle.height > 0 && blank_after_rows == 0) blank_after_rows = line.number;
      continue;
    }
    if (puzzle.height == 0 && !has_size_line) {
      const std::vector<Token> tokens = blank_separated(line.text);
      if (tokens.size() == 2 && all_digits(tokens[0].text) && all_digits(tokens[1].text)) {
        has_size_line = true;
        size_line = line.number;
        want_rows = capped_value(tokens[0].text);
        want_columns = capped_value(tokens[1].text);
        if (want_rows < 1) return fail(line.number, tokens[0].column, "the size line gives no rows");
        if (want_columns < 1)
          return fail(line.number, tokens[1].column, "the size line gives no columns");
        if (!fits_solver(want_columns, want_rows))
          return fail(line.number, tokens[0].column, "the size line gives a grid too large to solve");
        continue;
      }
    }
    if (blank_after_rows != 0) return fail(blank_after_rows, 1, "blank line inside the grid");
    if (has_size_line && puzzle.height == want_rows)
      return fail(line.number, 1,
                  "more rows than the " + std::to_string(want_rows) + " on the size line");

    std::int64_t row_cells = 0;
    std::int32_t end_column = 1;  // just past the last cell read
    const std::int64_t width = has_size_line ? want_columns
                               : puzzle.height > 0 ? puzzle.width : -1;
    const std::string expected =
        width < 0        ? ""
        : has_size_line ? "the size line gives " + count(width, "column")
                        : "line " + std::to_string(first_row_line) + " has " + count(width, "cell");
    for (std::size_t i = 0; i < line.text.size(); ++i) {
      const char c = line.text[i];
      if (is_blank(c)) continue;
      const auto column = static_cast<std::int32_t>(i + 1);
      const CellCode code = cell_code(c);
      if (code < 0)
        return fail(line.number, column,
                    "unexpected " + detail::quote_char(c) + "; a cell is one of . - # x X 0 1 2 3 4");
      if (row_cells == width)
        return fail(line.number, column, "too many cells in the row: " + expected);
      puzzle.cells.push_back(code);
      ++row_cells;
      end_column = column + 1;
    }
    if (width >= 0 && row_cells < width)
      return fail(line.number, end_column,
                  "row has " + count(row_cells, "cell") + ", but " + expected);
    if (puzzle.height == 0) {
      first_row_line = line.number;
      puzzle.width = static_cast<std::int32_t>(row_cells);
    }
    if (!fits_solver(puzzle.width, puzzle.height + 1))
      return fail(line.number, 1, "grid too large to solve");
    ++puzzle.height;
  }

  const auto after_last = static_cast<std::int32_t>(lines.size() + 1);
  if (puzzle.height == 0) {
    if (has_size_line) return fail(size_line + 1, 1, "no grid after the size line");
    return fail(1, 1, "no grid in the input");
  }
  if (has_size_line && puzzle.height < want_rows) {
    // Point just below the last row, where the next one was due.
    const std::int32_t due = blank_after_rows != 0 ? blank_after_rows : after_last;
    return fail(due, 1,
                "grid ends after " + std::to_string(puzzle.height) + " rows; the size line gives " +
                    std::to_string(want_rows));
  }
  return {std::move(puzzle), {}};
}

}  // namespace akari
