// Helpers shared by the readers and writers of the notations; not part of
// the library's interface.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "puzzle/notation.h"
#include "puzzle/text_input.h"

namespace akari::detail {

// A character as a reason quotes it: 'q', or "byte 0xE2" where quoting would
// print something unreadable (a control byte, a blank, a byte past ASCII).
std::string quote_char(char c);
inline bool is_printable(char c) { return c > 0x20 && c < 0x7f; }
// What stands at the next byte of `in`, for "expected X, found ...".
std::string found_text(TextInput& in);

inline bool is_blank(int c) { return c == ' ' || c == '\t'; }
inline bool is_digit(int c) { return c >= '0' && c <= '9'; }
// The white space of the puzzle file, C's isspace in the "C" locale.
inline bool is_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Digits are accumulated up to this cap; any size beyond it is too large
// anyway, and the cap keeps the arithmetic far from overflow.
inline constexpr std::int64_t kSizeCap = 1'000'000'000'000;
inline std::int64_t add_digit(std::int64_t value, int digit) {
  return std::min(value * 10 + (digit - '0'), kSizeCap + 1);
}

// A size as a reason gives it: the number, or "more than 1000000000000"
// once it passed the cap.
std::string size_text(std::int64_t capped_value);

// "a grid of 3 columns and 2 rows"
std::string grid_text(std::int64_t columns, std::int64_t rows);

// The failures of one notation's reader: fail(line, column, reason).
struct Failure {
  Notation notation;
  ReadResult operator()(std::int64_t line, std::int64_t column, std::string reason) const {
    return {std::nullopt, {std::move(reason), line, column}, notation};
  }
};

// Whether a line ends here: LF, CR LF, or a CR or nothing at the end of the
// input. take_line_end also consumes it.
bool at_line_end(TextInput& in);
bool take_line_end(TextInput& in);

// Appends a cell and its mark; the marks stay empty until the first mark.
void add_cell(Puzzle& puzzle, std::uint8_t code, Mark mark);

// How a text notation spells a cell; the digits 0-4 are numbered walls in
// every one.
struct CellSpelling {
  std::string_view open;  // an open cell; the first is the one written
  std::string_view wall;  // a plain wall; likewise
  char light;             // an open cell with a player's light
  char no_light;          // an open cell the player marked as having no light
};

// The code and mark that `c` spells; false when it spells no cell.
bool spelled_cell(const CellSpelling& spelling, int c, std::uint8_t& code, Mark& mark);

// Appends the cells row by row to `out`, a line a row, `separator` between
// the cells of a row unless it is 0. A light or no-light mark, or the codes
// 6 and 8, are written as such; code 7 (lit) as an open cell.
void write_rows(const Puzzle& puzzle, const CellSpelling& spelling, char separator,
                std::string& out);

// The mark of cell i, kNone when the puzzle has none.
inline Mark mark_at(const Puzzle& puzzle, std::size_t i) {
  return puzzle.marks.empty() ? Mark::kNone : puzzle.marks[i];
}

// The names the site gives the genre: lightup, akari, bijutsukan.
bool is_genre_name(std::string_view name);
inline constexpr const char* kGenreNames = "lightup, akari or bijutsukan";

// The puzzle-file reader as the detection of notations needs it:
// `well_formed` is set when akari's reader accepts the content, even where
// `policy` refuses it. The reader commits the input (TextInput::commit) as
// soon as the content can no longer be a text grid.
struct PuzzleFileReading {
  ReadResult result;
  bool well_formed = false;
};
PuzzleFileReading read_puzzle_file(TextInput& in, CodePolicy policy);

}  // namespace akari::detail
