// libFuzzer target: arbitrary bytes as a text grid, and through the
// detection of notations, which must read a grid wherever the grid reader
// does and akari's reader does not.
#include <cstdint>
#include <string_view>

#include "notation_check.h"

using akari::Notation;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = [](std::string_view t) { return akari::read_text(t, Notation::kTextGrid); };
  const akari::ReadResult grid = read(text);
  akari::fuzz::check_reading(grid, Notation::kTextGrid, read, akari::format_text_grid);

  const akari::ReadResult detected = akari::read_text(text);
  if (detected.puzzle) akari::fuzz::check_model(*detected.puzzle);
  if (grid.puzzle && !akari::read_text(text, Notation::kPuzzleFile).puzzle) {
    akari::fuzz::check(detected.notation == Notation::kTextGrid && detected.puzzle == grid.puzzle,
                       "a grid the detection does not read as that grid");
  }
  return 0;
}
