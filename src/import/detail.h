// Helpers shared by the parsers; not part of the library's interface.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "import/import.h"

namespace akari::detail {

// A character as a reason quotes it: 'q', or "byte 0xE2" where quoting would
// print something unreadable (a control byte, a blank, a byte past ASCII).
std::string quote_char(char c);
inline bool is_printable(char c) { return c > 0x20 && c < 0x7f; }

inline bool is_blank(int c) { return c == ' ' || c == '\t'; }
inline bool is_digit(int c) { return c >= '0' && c <= '9'; }

// Digits are accumulated up to this cap; any size beyond it is too large
// anyway, and the cap keeps the arithmetic far from overflow.
inline constexpr std::int64_t kSizeCap = 1'000'000'000'000;
inline std::int64_t add_digit(std::int64_t value, int digit) {
  return std::min(value * 10 + (digit - '0'), kSizeCap + 1);
}

// A size as a reason gives it: the number, or "more than 1000000000000"
// once it passed the cap.
std::string size_text(std::int64_t capped_value);

// "a grid of 3 columns and 2 rows"
std::string grid_text(std::int64_t columns, std::int64_t rows);

inline ImportResult fail(std::int64_t line, std::int64_t column, std::string reason) {
  return {std::nullopt, {std::move(reason), line, column}};
}

// Whether a line ends here: LF, CR LF, or a CR or nothing at the end of the
// input. take_line_end also consumes it.
bool at_line_end(TextInput& in);
bool take_line_end(TextInput& in);

// The names the site gives the genre: lightup, akari, bijutsukan.
bool is_genre_name(std::string_view name);
inline constexpr const char* kGenreNames = "lightup, akari or bijutsukan";

ImportResult read_text_grid(TextInput& in);
ImportResult read_pzprv3(TextInput& in);

}  // namespace akari::detail
