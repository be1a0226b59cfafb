#include "generate/puzzle_url.h"

#include <cstdint>

#include "import/import.h"

namespace akari::generate {

// The URL writer of akari-export, given the puzzle without its frame.
std::string puzzle_url(const check::Puzzle& p) {
  Puzzle plain;
  plain.width = p.width;
  plain.height = p.height;
  for (std::int32_t r = 1; r <= p.height; ++r)
    for (std::int32_t c = 1; c <= p.width; ++c)
      plain.cells.push_back(
          static_cast<std::uint8_t>(p.cells[static_cast<std::size_t>(p.at(r, c))]));
  return format_puzzle_url(plain);
}

}  // namespace akari::generate
