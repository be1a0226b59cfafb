// The puzzle file, read as akari reads it. One reader serves every tool: the
// tools get the place and the reason of a fault, akari only whether the file
// was read (board_file.cpp).
#include <cstdint>
#include <string>

#include "puzzle/detail.h"
#include "puzzle/notation.h"

namespace akari {
namespace {

using detail::add_digit;
using detail::is_digit;
using detail::kSizeCap;

constexpr auto kFile = Notation::kPuzzleFile;
constexpr detail::Failure fail{kFile};

struct Number {
  std::int64_t value = 0;  // sign applied; the magnitude capped
  std::int64_t line = 0, column = 0;
  bool high_digit = false;  // a digit 5-9, which no text grid has in a row
};

// White space, an optional sign, one or more digits. The number ends at the
// first byte that is no digit, which is left unread. False, with the input
// at the offending byte, when no number stands there.
bool read_number(TextInput& in, Number& number) {
  while (detail::is_space(in.peek())) in.get();
  number.line = in.line();
  number.column = in.column();
  bool negative = false;
  if (in.peek() == '+' || in.peek() == '-') negative = in.get() == '-';
  if (!is_digit(in.peek())) return false;
  std::int64_t magnitude = 0;
  for (int c = in.peek(); is_digit(c); c = in.peek()) {
    number.high_digit = number.high_digit || c >= '5';
    magnitude = add_digit(magnitude, in.get());
  }
  number.value = negative ? -magnitude : magnitude;
  return true;
}

ReadResult not_a_number(TextInput& in, const std::string& what) {
  return fail(in.line(), in.column(), "expected " + what + ", found " + detail::found_text(in));
}

std::string value_text(std::int64_t value) {
  if (value > kSizeCap) return "more than " + std::to_string(kSizeCap);
  if (value < -kSizeCap) return "less than -" + std::to_string(kSizeCap);
  return std::to_string(value);
}

const char* solving_code_name(std::int64_t code) {
  switch (code) {
    case LIGHT:
      return "a light";
    case LIT:
      return "a lit cell";
    default:
      return "a cell marked as having no light";
  }
}

// The cells are read into a buffer of a byte a cell that grows with the
// cells that arrive, never with the size the file claims: room for a few
// thousand cells at first, then twice as much each time, up to the claim.
void make_room(std::vector<std::uint8_t>& cells, std::int64_t claimed) {
  if (cells.size() < cells.capacity()) return;
  const auto most = static_cast<std::size_t>(claimed);
  cells.reserve(std::min(most, std::max<std::size_t>(4096, cells.capacity() * 2)));
}

}  // namespace

namespace detail {

PuzzleFileReading read_puzzle_file(TextInput& in, CodePolicy policy) {
  Number width, height;
  if (!read_number(in, width)) return {not_a_number(in, "the width")};
  if (width.value < 1) return {fail(width.line, width.column, "the width must be at least 1")};
  if (!read_number(in, height)) return {not_a_number(in, "the height")};
  if (height.value < 1) return {fail(height.line, height.column, "the height must be at least 1")};
  if (!fits_solver(width.value, height.value))
    return {fail(width.line, width.column,
                 grid_text(width.value, height.value) + " is too large to solve")};

  Puzzle puzzle;
  puzzle.width = static_cast<std::int32_t>(width.value);
  puzzle.height = static_cast<std::int32_t>(height.value);
  const std::int64_t want = width.value * height.value;
  Number first_solving_code;  // value 0: none yet
  for (std::int64_t i = 0; i < want; ++i) {
    Number code;
    if (!read_number(in, code))
      return {not_a_number(
          in, "the code of cell " + std::to_string(i + 1) + " of " + std::to_string(want))};
    // No row of a text grid holds a digit 5-9: read as a grid, the text
    // fails by here, so what was kept to read it again may go.
    if (code.high_digit) in.commit();
    if (code.value < CLUE_0 || code.value > UNDECIDED)
      return {fail(code.line, code.column,
                   value_text(code.value) +
                       " is not a cell code: 0-4 a numbered wall, 5 a wall, 9 an open cell, 6-8 "
                       "solving state")};
    if (code.value >= LIGHT && code.value <= NO_LIGHT && first_solving_code.value == 0)
      first_solving_code = code;
    make_room(puzzle.cells, want);
    puzzle.cells.push_back(static_cast<std::uint8_t>(code.value));
  }
  if (policy == CodePolicy::kPuzzleCodes && first_solving_code.value != 0) {
    const Number& code = first_solving_code;
    return {fail(code.line, code.column,
                 "code " + std::to_string(code.value) + " (" + solving_code_name(code.value) +
                     ") is solving state; a puzzle to analyse holds only codes 0-5 and 9"),
            true};
  }
  return {{std::move(puzzle), {}, kFile}, true};
}

}  // namespace detail

ReadResult read_puzzle_file(TextInput& input, CodePolicy policy) {
  return detail::read_puzzle_file(input, policy).result;
}

std::string format_puzzle_file(const Puzzle& puzzle) {
  std::string out = std::to_string(puzzle.width) + ' ' + std::to_string(puzzle.height) + '\n';
  out.reserve(out.size() + puzzle.cells.size() * 2);
  std::size_t i = 0;
  for (std::int32_t r = 0; r < puzzle.height; ++r) {
    for (std::int32_t c = 0; c < puzzle.width; ++c) {
      if (c > 0) out += ' ';
      out += static_cast<char>('0' + puzzle.cells[i++]);
    }
    out += '\n';
  }
  return out;
}

}  // namespace akari
