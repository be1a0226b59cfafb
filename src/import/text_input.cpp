#include "import/text_input.h"

#include <cerrno>
#include <cstring>

namespace akari {

bool TextInput::refill(std::size_t want) {
  if (file_ == nullptr || file_ended_) return false;
  // Keep the unread bytes at the front, then read behind them.
  const std::size_t kept = window_.size();
  // An empty window may have no data pointer at all, which memmove must not
  // be given.
  if (kept > 0) std::memmove(buffer_.data(), window_.data(), kept);
  std::size_t size = kept;
  while (size < want && !file_ended_) {
    errno = 0;
    const std::size_t n = std::fread(buffer_.data() + size, 1, buffer_.size() - size, file_);
    size += n;
    if (n == 0) {
      file_ended_ = true;
      if (std::ferror(file_)) read_error_ = errno != 0 ? errno : EIO;
    }
  }
  window_ = std::string_view(buffer_.data(), size);
  return size >= want;
}

}  // namespace akari
