#include <cstdio>
#include <limits>

#include "import/detail.h"
#include "import/import.h"

namespace akari {

bool fits_solver(std::int64_t width, std::int64_t height) {
  if (width < 1 || height < 1) return false;
  if (width > detail::kSizeCap || height > detail::kSizeCap) return false;
  // Both factors are below 2^40 here, but their product may not be: divide.
  const std::int64_t limit = std::numeric_limits<std::int32_t>::max() / 4;
  return (width + 2) <= limit / (height + 2);
}

bool is_url(std::string_view source) {
  return source.starts_with("http://") || source.starts_with("https://");
}

std::string format_puzzle(const Puzzle& puzzle) {
  std::string out = std::to_string(puzzle.width) + ' ' + std::to_string(puzzle.height) + '\n';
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

std::string error_message(std::string_view source, const ImportError& error) {
  if (error.line == 0)
    return "URL character " + std::to_string(error.column) + ": " + error.reason;
  return std::string(source) + ':' + std::to_string(error.line) + ':' +
         std::to_string(error.column) + ": " + error.reason;
}

namespace detail {

std::string quote_char(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte > 0x20 && byte < 0x7f) return std::string{'\'', c, '\''};
  char hex[16];
  std::snprintf(hex, sizeof hex, "byte 0x%02X", byte);
  return hex;
}

}  // namespace detail
}  // namespace akari
