// Text read a block at a time, from a file or from memory, with the position
// of the next byte. The readers check each byte as it comes, so a fault stops
// the reading at once, and memory follows the puzzle, never the length of
// the input.
//
// To read the same text twice (the notation of a file is found by trying
// one reader, then another), record() keeps every byte from there on until
// rewind() goes back to it or commit() lets them go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace akari {

class TextInput {
 public:
  static constexpr int kEnd = -1;

  explicit TextInput(std::string_view text) : data_(text.data()), end_(text.size()) {}
  explicit TextInput(std::FILE* file) : file_(file), buffer_(kBlock), data_(buffer_.data()) {}
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;

  // The byte `ahead` bytes after the next one (0-255), or kEnd.
  int peek(std::size_t ahead = 0) {
    if (!fill(ahead + 1)) return kEnd;
    return static_cast<unsigned char>(data_[next_ + ahead]);
  }

  // Consumes and returns the next byte, or returns kEnd.
  int get() {
    const int c = peek();
    if (c == kEnd) return kEnd;
    ++next_;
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
  bool next_is(std::string_view s) {
    return fill(s.size()) && std::string_view(data_ + next_, s.size()) == s;
  }

  // Consumes `s` when the input continues with it.
  bool take(std::string_view s) {
    if (!next_is(s)) return false;
    for (std::size_t i = 0; i < s.size(); ++i) get();
    return true;
  }

  // An editor's UTF-8 mark at the start is no part of the text: skipping it
  // moves no column.
  static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  void skip_byte_order_mark() {
    if (next_is(kByteOrderMark)) next_ += kByteOrderMark.size();
  }

  // Keeps the bytes from the next one on, with their positions, until
  // rewind() or commit(). Memory then grows with the bytes read.
  void record();
  // Goes back to where record() was called; the recording goes on.
  void rewind();
  // Ends the recording; the bytes kept may go.
  void commit() { recording_ = false; }
  bool recording() const { return recording_; }

  // Where the next byte is, counted from 1; the column counts bytes.
  std::int64_t line() const { return line_; }
  std::int64_t column() const { return column_; }

  // The errno of a failed read, 0 when none failed. A failed read looks like
  // the end of the input to the reader; callers check this first.
  int read_error() const { return read_error_; }

 private:
  static constexpr std::size_t kBlock = 1 << 16;

  // Makes `want` bytes available if the input still holds them.
  bool fill(std::size_t want) { return end_ - next_ >= want || refill(want); }
  bool refill(std::size_t want);

  std::FILE* file_ = nullptr;
  std::vector<char> buffer_;  // a file's bytes: data_ points into it
  const char* data_ = nullptr;
  std::size_t next_ = 0;  // the next byte, in data_
  std::size_t end_ = 0;   // just past the last byte available in data_
  bool file_ended_ = false;
  int read_error_ = 0;
  std::int64_t line_ = 1;
  std::int64_t column_ = 1;

  bool recording_ = false;
  std::size_t mark_ = 0;  // record(): the byte, in data_, and its position
  std::int64_t mark_line_ = 1;
  std::int64_t mark_column_ = 1;
};

}  // namespace akari
