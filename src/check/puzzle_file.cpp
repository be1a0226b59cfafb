#include "check/puzzle_file.h"

#include <cstdint>

namespace akari::check {

namespace {

bool is_space(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}
bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

// Reads the next integer of `text` from `pos`. Returns 1 with `value` set,
// 0 at the end of the text, -1 on anything that is not a number (the
// offending word is left in `word`). Values beyond 32 bits are refused.
int next_integer(std::string_view text, std::size_t& pos, std::int64_t& value, std::string& word) {
  while (pos < text.size() && is_space(text[pos])) ++pos;
  if (pos == text.size()) return 0;
  const std::size_t start = pos;
  while (pos < text.size() && !is_space(text[pos])) ++pos;
  word = std::string(text.substr(start, pos - start));
  std::size_t i = 0;
  bool negative = false;
  if (word[0] == '+' || word[0] == '-') {
    negative = word[0] == '-';
    i = 1;
  }
  if (i == word.size()) return -1;
  std::int64_t magnitude = 0;
  for (; i < word.size(); ++i) {
    if (!is_digit(word[i])) return -1;
    magnitude = magnitude * 10 + (word[i] - '0');
    if (magnitude > (std::int64_t{1} << 40)) return -1;
  }
  value = negative ? -magnitude : magnitude;
  return 1;
}

std::string shown(const std::string& word) {
  return word.size() > 20 ? "'" + word.substr(0, 20) + "...'" : "'" + word + "'";
}

}  // namespace

Puzzle Puzzle::open(std::int32_t width, std::int32_t height) {
  Puzzle p;
  p.width = width;
  p.height = height;
  p.stride = width + 2;
  p.cells.assign(static_cast<std::size_t>(width + 2) * static_cast<std::size_t>(height + 2), WALL);
  for (std::int32_t r = 1; r <= height; ++r)
    for (std::int32_t c = 1; c <= width; ++c)
      p.cells[static_cast<std::size_t>(p.at(r, c))] = UNDECIDED;
  return p;
}

bool fits_solver(std::int64_t width, std::int64_t height) {
  if (width < 1 || height < 1 || width > INT32_MAX || height > INT32_MAX) return false;
  return (width + 2) * (height + 2) <= INT32_MAX / 4;
}

bool parse_puzzle(std::string_view text, Puzzle& puzzle, std::string& error) {
  std::size_t pos = 0;
  std::int64_t size[2] = {0, 0};
  std::string word;
  const char* names[2] = {"width", "height"};
  for (int k = 0; k < 2; ++k) {
    const int got = next_integer(text, pos, size[k], word);
    if (got == 0) {
      error = std::string("the ") + names[k] + " is missing";
      return false;
    }
    if (got < 0) {
      error = std::string("the ") + names[k] + " " + shown(word) + " is not a whole number";
      return false;
    }
    if (size[k] < 1) {
      error = std::string("the ") + names[k] + " " + std::to_string(size[k]) + " is below 1";
      return false;
    }
  }
  if (!fits_solver(size[0], size[1])) {
    error = "a " + std::to_string(size[0]) + "x" + std::to_string(size[1]) + " board is too large";
    return false;
  }
  Puzzle p = Puzzle::open(static_cast<std::int32_t>(size[0]), static_cast<std::int32_t>(size[1]));
  for (std::int32_t r = 1; r <= p.height; ++r)
    for (std::int32_t c = 1; c <= p.width; ++c) {
      std::int64_t code = 0;
      const int got = next_integer(text, pos, code, word);
      const std::string where = "row " + std::to_string(r) + ", column " + std::to_string(c);
      if (got == 0) {
        const std::int64_t read = std::int64_t{r - 1} * p.width + (c - 1);
        error = "the cells end after " + std::to_string(read) + " of " +
                std::to_string(std::int64_t{p.width} * p.height);
        return false;
      }
      if (got < 0) {
        error = where + ": " + shown(word) + " is not a cell code";
        return false;
      }
      if (code < CLUE_0 || (code > WALL && code != UNDECIDED)) {
        error = where + ": code " + std::to_string(code) +
                " is not a puzzle cell (0-4 numbered wall, 5 wall, 9 open)";
        return false;
      }
      p.cells[static_cast<std::size_t>(p.at(r, c))] = static_cast<CellCode>(code);
    }
  puzzle = std::move(p);
  return true;
}

std::string format_puzzle(const Puzzle& puzzle) {
  std::string out = std::to_string(puzzle.width) + " " + std::to_string(puzzle.height) + "\n";
  for (std::int32_t r = 1; r <= puzzle.height; ++r) {
    for (std::int32_t c = 1; c <= puzzle.width; ++c) {
      if (c > 1) out += ' ';
      out += static_cast<char>('0' + puzzle.cells[static_cast<std::size_t>(puzzle.at(r, c))]);
    }
    out += '\n';
  }
  return out;
}

}  // namespace akari::check
