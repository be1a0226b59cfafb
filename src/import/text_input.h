// Text read a block at a time, from a file or from memory, with the position
// of the next byte. The parsers check each byte as it comes, so a fault stops
// the reading at once, and memory follows the puzzle, never the length of
// the input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace akari {

class TextInput {
 public:
  static constexpr int kEnd = -1;

  explicit TextInput(std::string_view text) : window_(text) {}
  explicit TextInput(std::FILE* file) : file_(file), buffer_(kBlock) {}
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;

  // The byte `ahead` bytes after the next one (0-255), or kEnd.
  int peek(std::size_t ahead = 0) {
    if (!fill(ahead + 1)) return kEnd;
    return static_cast<unsigned char>(window_[ahead]);
  }

  // Consumes and returns the next byte, or returns kEnd.
  int get() {
    const int c = peek();
    if (c == kEnd) return kEnd;
    window_.remove_prefix(1);
    if (c == '\n') {
      ++line_;
      column_ = 1;
    } else {
      ++column_;
    }
    return c;
  }

  // Whether the input continues with `s` (at most a few bytes); nothing is
  // consumed.
  bool next_is(std::string_view s) { return fill(s.size()) && window_.starts_with(s); }

  // Consumes `s` when the input continues with it.
  bool take(std::string_view s) {
    if (!next_is(s)) return false;
    for (std::size_t i = 0; i < s.size(); ++i) get();
    return true;
  }

  // An editor's UTF-8 mark at the start is no part of the text: skipping it
  // moves no column.
  void skip_byte_order_mark() {
    if (next_is("\xEF\xBB\xBF")) window_.remove_prefix(3);
  }

  // Where the next byte is, counted from 1; the column counts bytes.
  std::int64_t line() const { return line_; }
  std::int64_t column() const { return column_; }

  // The errno of a failed read, 0 when none failed. A failed read looks like
  // the end of the input to the parser; callers check this first.
  int read_error() const { return read_error_; }

 private:
  static constexpr std::size_t kBlock = 1 << 16;

  // Makes `want` bytes available if the input still holds them.
  bool fill(std::size_t want) { return window_.size() >= want || refill(want); }
  bool refill(std::size_t want);

  std::FILE* file_ = nullptr;
  std::vector<char> buffer_;
  std::string_view window_;  // the bytes read but not consumed
  bool file_ended_ = false;
  int read_error_ = 0;
  std::int64_t line_ = 1;
  std::int64_t column_ = 1;
};

}  // namespace akari
