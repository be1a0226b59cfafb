#include <cstdint>
#include <string>

#include "puzzle/detail.h"
#include "puzzle/notation.h"

namespace akari {
namespace {

using namespace detail;  // the readers' shared helpers

constexpr Failure fail{Notation::kTextGrid};

// A light (*) and a no-light mark (+) stand on open cells.
constexpr CellSpelling kCells = {".-", "#xX", '*', '+'};

std::string count(std::int64_t n, const char* noun) {
  return std::to_string(n) + ' ' + noun + (n == 1 ? "" : "s");
}

// The first non-blank line is a size line "ROWS COLUMNS" when it holds
// exactly two numbers. Until its end is read it is also taken as a row, so
// a fault in it is reported only once it cannot be a size line.
struct SizeLineShape {
  bool possible = false;
  int tokens = 0;
  bool in_token = false;
  std::int64_t value[2] = {0, 0};
  std::int64_t column[2] = {0, 0};
  // The first character that is no cell (a digit 5-9), kept for the report.
  bool has_bad_cell = false;
  std::int64_t bad_column = 0;
  char bad_char = 0;

  void blank() { in_token = false; }
  void byte(int c, std::int64_t at) {
    if (!in_token) {
      in_token = true;
      if (++tokens > 2)
        possible = false;
      else
        column[tokens - 1] = at;
    }
    if (!is_digit(c))
      possible = false;
    else if (possible)
      value[tokens - 1] = add_digit(value[tokens - 1], c);
  }
  bool complete() const { return possible && tokens == 2; }
};

}  // namespace

ReadResult read_text_grid(TextInput& in) {
  in.skip_byte_order_mark();
  bool has_size_line = false;
  std::int64_t want_rows = 0, want_columns = 0;
  std::int64_t size_line = 0;

  Puzzle puzzle;
  std::int64_t first_row_line = 0;
  std::int64_t blank_after_rows = 0;  // a blank line seen since the last row
  while (in.peek() != TextInput::kEnd) {
    const std::int64_t line = in.line();
    SizeLineShape shape;
    shape.possible = puzzle.height == 0 && !has_size_line;
    const std::int64_t width = has_size_line ? want_columns : puzzle.height > 0 ? puzzle.width : -1;
    const auto expected = [&] {
      return has_size_line
                 ? "the size line gives " + count(width, "column")
                 : "line " + std::to_string(first_row_line) + " has " + count(width, "cell");
    };
    const auto bad_cell = [&](std::int64_t column, char c) {
      return fail(line, column,
                  "unexpected " + quote_char(c) + "; a cell is one of . - # x X * + 0 1 2 3 4");
    };

    bool blank_line = true;
    std::int64_t row_cells = 0;
    std::int64_t end_column = 1;  // just past the last cell read
    while (!take_line_end(in)) {
      const std::int64_t column = in.column();
      const int c = in.get();
      if (is_blank(c)) {
        shape.blank();
        continue;
      }
      if (blank_line) {
        blank_line = false;
        if (blank_after_rows != 0) return fail(blank_after_rows, 1, "blank line inside the grid");
        if (has_size_line && puzzle.height == want_rows)
          return fail(line, 1,
                      "more rows than the " + std::to_string(want_rows) + " on the size line");
      }
      shape.byte(c, column);
      if (shape.has_bad_cell && !shape.possible) return bad_cell(shape.bad_column, shape.bad_char);
      std::uint8_t code = 0;
      Mark mark = Mark::kNone;
      if (!detail::spelled_cell(kCells, c, code, mark)) {
        if (!shape.possible) return bad_cell(column, static_cast<char>(c));
        if (!shape.has_bad_cell) {
          shape.has_bad_cell = true;
          shape.bad_column = column;
          shape.bad_char = static_cast<char>(c);
        }
        continue;
      }
      if (row_cells == width) return fail(line, column, "too many cells in the row: " + expected());
      if (!fits_solver(puzzle.height == 0 ? row_cells + 1 : puzzle.width, puzzle.height + 1))
        return fail(line, column, "grid too large to solve");
      detail::add_cell(puzzle, code, mark);
      ++row_cells;
      end_column = column + 1;
    }

    if (blank_line) {
      if (puzzle.height > 0 && blank_after_rows == 0) blank_after_rows = line;
      continue;
    }
    if (shape.complete()) {
      has_size_line = true;
      size_line = line;
      puzzle.cells.clear();  // its digits were read as cells too
      puzzle.marks.clear();
      want_rows = shape.value[0];
      want_columns = shape.value[1];
      if (want_rows < 1) return fail(line, shape.column[0], "the size line gives no rows");
      if (want_columns < 1) return fail(line, shape.column[1], "the size line gives no columns");
      if (!fits_solver(want_columns, want_rows))
        return fail(line, shape.column[0],
                    "the size line gives " + detail::grid_text(want_columns, want_rows) +
                        ", too large to solve");
      continue;
    }
    if (shape.has_bad_cell) return bad_cell(shape.bad_column, shape.bad_char);
    if (width >= 0 && row_cells < width)
      return fail(line, end_column, "row has " + count(row_cells, "cell") + ", but " + expected());
    if (puzzle.height == 0) {
      first_row_line = line;
      puzzle.width = static_cast<std::int32_t>(row_cells);
    }
    ++puzzle.height;
  }

  // The line after the last, where a missing row was due.
  const std::int64_t after_last = in.column() > 1 ? in.line() + 1 : in.line();
  if (puzzle.height == 0) {
    if (has_size_line) return fail(size_line + 1, 1, "no grid after the size line");
    return fail(1, 1, "no grid in the input");
  }
  if (has_size_line && puzzle.height < want_rows) {
    const std::int64_t due = blank_after_rows != 0 ? blank_after_rows : after_last;
    return fail(due, 1,
                "grid ends after " + std::to_string(puzzle.height) + " rows; the size line gives " +
                    std::to_string(want_rows));
  }
  return {std::move(puzzle), {}, Notation::kTextGrid};
}

std::string format_text_grid(const Puzzle& puzzle) {
  std::string out;
  detail::write_rows(puzzle, kCells, 0, out);
  return out;
}

}  // namespace akari
