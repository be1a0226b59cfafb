#include <cstdint>
#include <string>

#include "puzzle/detail.h"
#include "puzzle/notation.h"

namespace akari {
namespace {

using namespace detail;  // the readers' shared helpers

constexpr Failure fail{Notation::kPzprv3};

// The player's lights (#) and no-light marks (+) stand on open cells.
constexpr CellSpelling kCells = {".", "-", '#', '+'};

void skip_blanks(TextInput& in) {
  while (is_blank(in.peek())) in.get();
}

// The end of a header line: blanks, then the line end.
bool end_of_line(TextInput& in) {
  skip_blanks(in);
  return take_line_end(in);
}

// A header line holding one positive number.
bool read_size(TextInput& in, const char* name, std::int64_t& value, ReadResult& failure) {
  const std::int64_t line = in.line(), column = in.column();
  if (!is_digit(in.peek())) {
    failure =
        fail(line, column,
             std::string("expected the number of ") + name + " on line " + std::to_string(line));
    return false;
  }
  value = 0;
  while (is_digit(in.peek())) value = detail::add_digit(value, in.get());
  if (!end_of_line(in)) {
    failure = fail(
        line, in.column(),
        "unexpected " + quote_char(static_cast<char>(in.peek())) + " in the number of " + name);
    return false;
  }
  if (value < 1) {
    failure = fail(line, column, std::string("the number of ") + name + " is 0");
    return false;
  }
  return true;
}

}  // namespace

// pzprv3 or pzprv3.N; the genre; rows; columns; the rows of cells. What the
// editor keeps after them (finished clues, trial data, history) is not read.
ReadResult read_pzprv3(TextInput& in) {
  in.skip_byte_order_mark();
  if (!in.take("pzprv3")) return fail(1, 1, "expected pzprv3 on the first line");
  if (in.take(".")) {
    if (!is_digit(in.peek()))
      return fail(1, in.column(), "expected a version number after 'pzprv3.'");
    while (is_digit(in.peek())) in.get();
  }
  if (!end_of_line(in))
    return fail(1, in.column(),
                "unexpected " + quote_char(static_cast<char>(in.peek())) +
                    " on the first line; expected pzprv3 or pzprv3.N");

  std::string genre;
  const std::int64_t genre_line = in.line();
  while (!at_line_end(in) && !is_blank(in.peek())) {
    const char c = static_cast<char>(in.get());
    if (!detail::is_printable(c))
      return fail(genre_line, in.column() - 1, "unexpected " + quote_char(c) + " in the genre");
    // No genre name is this long: stop before the line can take memory.
    if (genre.size() == 32)
      return fail(genre_line, 1, "not a Light Up puzzle: the genre is too long");
    genre += c;
  }
  if (!detail::is_genre_name(genre))
    return fail(genre_line, 1,
                "not a Light Up puzzle: genre '" + genre + "', expected " + detail::kGenreNames);
  if (!end_of_line(in))
    return fail(genre_line, in.column(),
                "unexpected " + quote_char(static_cast<char>(in.peek())) + " after the genre");

  std::int64_t rows = 0, columns = 0;
  ReadResult failure;
  const std::int64_t size_line = in.line();
  if (!read_size(in, "rows", rows, failure) || !read_size(in, "columns", columns, failure))
    return failure;
  if (!fits_solver(columns, rows))
    return fail(size_line, 1, detail::grid_text(columns, rows) + " is too large to solve");

  Puzzle puzzle;
  puzzle.width = static_cast<std::int32_t>(columns);
  puzzle.height = static_cast<std::int32_t>(rows);
  for (std::int64_t r = 0; r < rows; ++r) {
    const std::int64_t line = in.line();
    if (in.peek() == TextInput::kEnd)
      return fail(
          line, 1,
          "the file ends after " + std::to_string(r) + " of " + std::to_string(rows) + " rows");
    for (std::int64_t c = 0; c < columns; ++c) {
      const std::int64_t before = in.column();
      skip_blanks(in);
      const std::int64_t column = in.column();
      const int ch = in.peek();
      if (at_line_end(in))
        return fail(line, column,
                    "row has " + std::to_string(c) + " of the " + std::to_string(columns) +
                        " cells the file gives");
      if (c > 0 && column == before) return fail(line, column, "expected a space between cells");
      std::uint8_t code = 0;
      Mark mark = Mark::kNone;
      if (!detail::spelled_cell(kCells, ch, code, mark))
        return fail(line, column,
                    "unexpected " + quote_char(static_cast<char>(ch)) +
                        "; a cell is one of 0 1 2 3 4 - . # +");
      in.get();
      detail::add_cell(puzzle, code, mark);
    }
    if (!end_of_line(in))
      return fail(
          line, in.column(),
          "too many cells in the row: the file gives " + std::to_string(columns) + " columns");
  }
  return {std::move(puzzle), {}, Notation::kPzprv3};
}

std::string format_pzprv3(const Puzzle& puzzle) {
  std::string out = "pzprv3\nlightup\n" + std::to_string(puzzle.height) + '\n' +
                    std::to_string(puzzle.width) + '\n';
  detail::write_rows(puzzle, kCells, ' ', out);
  return out;
}

}  // namespace akari
