#include "export/puzzle_file.h"

#include <cstdint>
#include <string>

#include "import/detail.h"

namespace akari {
namespace {

using detail::fail;

bool is_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

struct Number {
  std::int64_t value = 0;  // sign applied; the magnitude capped
  std::int64_t line = 0, column = 0;
};

// White space, an optional sign, digits, as akari reads them. The number
// ends at the first byte that is no digit, which is left unread. `what`
// names what is due, for the reason.
bool read_number(TextInput& in, const std::string& what, Number& number, ImportResult& failure) {
  while (is_space(in.peek())) in.get();
  number.line = in.line();
  number.column = in.column();
  bool negative = false;
  if (in.peek() == '+' || in.peek() == '-') negative = in.get() == '-';
  if (!detail::is_digit(in.peek())) {
    const int c = in.peek();
    failure = fail(in.line(), in.column(),
                   "expected " + what + ", found " +
                       (c == TextInput::kEnd ? std::string("the end of the file")
                                             : detail::quote_char(static_cast<char>(c))));
    return false;
  }
  std::int64_t magnitude = 0;
  while (detail::is_digit(in.peek())) magnitude = detail::add_digit(magnitude, in.get());
  number.value = negative ? -magnitude : magnitude;
  return true;
}

std::string code_name(std::int64_t code) {
  switch (code) {
    case LIGHT:
      return "a light";
    case LIT:
      return "a lit cell";
    default:
      return "a cell marked as having no light";
  }
}

}  // namespace

ImportResult read_puzzle_file(TextInput& in) {
  ImportResult failure;
  Number width, height;
  if (!read_number(in, "the width", width, failure) ||
      !read_number(in, "the height", height, failure))
    return failure;
  for (const Number* size : {&width, &height}) {
    if (size->value < 1)
      return fail(
          size->line, size->column,
          std::string("the ") + (size == &width ? "width" : "height") + " must be at least 1");
  }
  if (!fits_solver(width.value, height.value))
    return fail(width.line, width.column,
                detail::grid_text(width.value, height.value) + " is too large to solve");

  Puzzle puzzle;
  puzzle.width = static_cast<std::int32_t>(width.value);
  puzzle.height = static_cast<std::int32_t>(height.value);
  const std::int64_t want = width.value * height.value;
  // Cells grow with the file read, never with the sizes claimed.
  for (std::int64_t i = 0; i < want; ++i) {
    Number code;
    const std::string cell =
        "the code of cell " + std::to_string(i + 1) + " of " + std::to_string(want);
    if (!read_number(in, cell, code, failure)) return failure;
    if (code.value >= LIGHT && code.value <= NO_LIGHT)
      return fail(code.line, code.column,
                  "code " + std::to_string(code.value) + " (" + code_name(code.value) +
                      ") is solving state; a puzzle to share holds only codes 0-5 and 9");
    if (code.value < CLUE_0 || code.value > UNDECIDED)
      return fail(code.line, code.column,
                  "not a cell code; a puzzle holds 0-4 (numbered walls), 5 (plain walls) and 9 "
                  "(open cells)");
    puzzle.cells.push_back(static_cast<std::uint8_t>(code.value));
  }
  return {std::move(puzzle), {}};
}

ImportResult read_puzzle_file(std::string_view text) {
  TextInput input(text);
  return read_puzzle_file(input);
}

}  // namespace akari
