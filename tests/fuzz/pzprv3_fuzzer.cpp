// libFuzzer target: arbitrary bytes as a pzprv3 save file, and through the
// detection of notations.
#include <cstdint>
#include <string_view>

#include "notation_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = [](std::string_view t) {
    return akari::read_text(t, akari::Notation::kPzprv3);
  };
  akari::fuzz::check_reading(read(text), akari::Notation::kPzprv3, read, akari::format_pzprv3);
  const akari::ReadResult detected = akari::read_text(text);
  if (detected.puzzle) akari::fuzz::check_model(*detected.puzzle);
  return 0;
}
