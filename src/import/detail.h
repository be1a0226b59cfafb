// Helpers shared by the two parsers; not part of the library's interface.
#pragma once

#include <cstdint>
#include <string>

namespace akari::detail {

// A character as a reason quotes it: 'q', or "byte 0xE2" where quoting would
// print something unreadable.
std::string quote_char(char c);

// Digits are accumulated up to this cap; any size beyond it is too large
// anyway, and the cap keeps the arithmetic far from overflow.
inline constexpr std::int64_t kSizeCap = 1'000'000'000'000;

}  // namespace akari::detail
