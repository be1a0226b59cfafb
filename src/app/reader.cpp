#include "app/reader.h"

#include <cstdint>
#include <cstdio>

#include "board/board_memory.h"

namespace akari {

namespace {

bool is_space(int ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

bool is_digit(int ch) { return ch >= '0' && ch <= '9'; }

// Reads one decimal integer: any white space, an optional sign, one or more
// digits. The number ends at the first non-digit, which is left in the
// stream. Fails at the end of input, on anything that is not a number, and
// on a value outside the 32-bit signed range (it is refused, never wrapped).
bool read_integer(std::FILE* file, std::int32_t& value) {
  int ch = std::getc(file);
  while (is_space(ch)) ch = std::getc(file);
  bool negative = false;
  if (ch == '+' || ch == '-') {
    negative = ch == '-';
    ch = std::getc(file);
  }
  if (!is_digit(ch)) return false;
  constexpr std::int64_t limit = std::int64_t{1} << 31;  // |INT32_MIN|
  std::int64_t magnitude = 0;
  bool in_range = true;
  for (; is_digit(ch); ch = std::getc(file)) {
    magnitude = magnitude * 10 + (ch - '0');
    if (magnitude > limit) {
      in_range = false;
      magnitude = limit + 1;  // keeps consuming digits without overflow
    }
  }
  if (ch != EOF) std::ungetc(ch, file);
  if (!in_range || (!negative && magnitude == limit)) return false;
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

bool read_size(std::FILE* file, std::int32_t& size) {
  return read_integer(file, size) && size >= 1;
}

}  // namespace

bool read_puzzle(const char* path, Board& board) {
  std::FILE* file = std::fopen(path, "r");
  if (file == nullptr) return false;

  std::int32_t width = 0;
  std::int32_t height = 0;
  if (!read_size(file, width) || !read_size(file, height)) {
    std::fclose(file);
    return false;
  }

  // Exact in 64 bits: (2^31 + 1)^2 * 4 would not fit, so compare the cell
  // count before multiplying by the cell size.
  const std::int64_t count = (std::int64_t{width} + 2) * (std::int64_t{height} + 2);
  constexpr std::int64_t max_bytes = INT32_MAX;
  if (count > max_bytes / static_cast<std::int64_t>(sizeof(CellCode))) {
    std::fclose(file);
    return false;
  }
  const auto byte_size =
      static_cast<std::int32_t>(count * static_cast<std::int64_t>(sizeof(CellCode)));

  CellCode* cells = allocate_board(byte_size);
  if (cells == nullptr) {
    std::fclose(file);
    return false;
  }
  for (std::int64_t i = 0; i < count; ++i) cells[i] = WALL;

  const std::int32_t stride = width + 2;
  for (std::int32_t r = 1; r <= height; ++r) {
    for (std::int32_t c = 1; c <= width; ++c) {
      std::int32_t code = 0;
      if (!read_integer(file, code) || code < CLUE_0 || code > UNDECIDED) {
        std::fclose(file);
        release_board(cells);
        return false;
      }
      cells[r * stride + c] = code;
    }
  }
  std::fclose(file);

  board.width = width;
  board.height = height;
  board.stride = stride;
  board.cells = cells;
  board.byte_size = byte_size;
  return true;
}

}  // namespace akari
