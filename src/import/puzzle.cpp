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

ImportResult import_text(TextInput& input) {
  input.skip_byte_order_mark();
  // No grid starts with a letter, so the first bytes tell the two apart.
  if (input.next_is("pzprv3")) return detail::read_pzprv3(input);
  return detail::read_text_grid(input);
}

ImportResult import_text(std::string_view text) {
  TextInput input(text);
  return import_text(input);
}

std::string format_puzzle(const Puzzle& puzzle) {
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

std::string error_message(std::string_view source, const ImportError& error) {
  if (error.line == 0) return "URL character " + std::to_string(error.column) + ": " + error.reason;
  return std::string(source) + ':' + std::to_string(error.line) + ':' +
         std::to_string(error.column) + ": " + error.reason;
}

namespace detail {

std::string quote_char(char c) {
  if (is_printable(c)) return std::string{'\'', c, '\''};
  char hex[16];
  std::snprintf(hex, sizeof hex, "byte 0x%02X", static_cast<unsigned char>(c));
  return hex;
}

std::string size_text(std::int64_t capped_value) {
  if (capped_value > kSizeCap) return "more than " + std::to_string(kSizeCap);
  return std::to_string(capped_value);
}

std::string grid_text(std::int64_t columns, std::int64_t rows) {
  return "a grid of " + size_text(columns) + (columns == 1 ? " column" : " columns") + " and " +
         size_text(rows) + (rows == 1 ? " row" : " rows");
}

bool at_line_end(TextInput& in) {
  const int c = in.peek();
  return c == TextInput::kEnd || c == '\n' ||
         (c == '\r' && (in.peek(1) == '\n' || in.peek(1) == TextInput::kEnd));
}

bool take_line_end(TextInput& in) {
  if (!at_line_end(in)) return false;
  if (in.take("\r"))
    in.take("\n");
  else
    in.take("\n");
  return true;
}

}  // namespace detail
}  // namespace akari
