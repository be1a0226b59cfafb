// libFuzzer target: arbitrary bytes as a site URL. Prefixed with the URL's
// usual beginning half the time, so that the fuzzer reaches the body early.
#include <cstdint>
#include <string>
#include <string_view>

#include "notation_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string url(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) url = "https://puzz.link/p?lightup/" + url;
  const akari::ReadResult r = akari::read_url(url);
  if (!r.puzzle) {
    akari::fuzz::check(!r.error.reason.empty() && r.error.line == 0 && r.error.column >= 1 &&
                           r.error.column <= static_cast<std::int64_t>(url.size()) + 1,
                       "a URL error without a character of the URL");
    return 0;
  }
  akari::fuzz::check_reading(r, akari::Notation::kUrl, akari::read_url, akari::format_url);
  return 0;
}
