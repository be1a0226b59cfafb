#include "puzzle/text_input.h"

#include <cerrno>
#include <cstring>

namespace akari {

void TextInput::record() {
  recording_ = true;
  mark_ = next_;
  mark_line_ = line_;
  mark_column_ = column_;
}

void TextInput::rewind() {
  next_ = mark_;
  line_ = mark_line_;
  column_ = mark_column_;
}

bool TextInput::refill(std::size_t want) {
  if (file_ == nullptr || file_ended_) return false;
  // Keep the unread bytes, and while recording the bytes since the mark, at
  // the front; then read behind them, growing the buffer only when the
  // bytes kept fill it.
  const std::size_t keep_from = recording_ ? mark_ : next_;
  const std::size_t kept = end_ - keep_from;
  // An empty range may have no data pointer at all, which memmove must not
  // be given.
  if (kept > 0 && keep_from > 0) std::memmove(buffer_.data(), buffer_.data() + keep_from, kept);
  next_ -= keep_from;
  mark_ = recording_ ? 0 : mark_;
  end_ = kept;
  while (end_ - next_ < want && !file_ended_) {
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    data_ = buffer_.data();
    errno = 0;
    const std::size_t n = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
    end_ += n;
    if (n == 0) {
      file_ended_ = true;
      if (std::ferror(file_)) read_error_ = errno != 0 ? errno : EIO;
    }
  }
  data_ = buffer_.data();
  return end_ - next_ >= want;
}

}  // namespace akari
