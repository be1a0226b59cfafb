#include "generate/puzzle_url.h"

#include <cstdint>

namespace akari::generate {

// The body runs over the cells row by row as one sequence:
//   0-4  a numbered wall;  5-9 the same followed by one open cell;
//   a-e  the same followed by two open cells;
//   .    a plain wall;     g-z  a run of 1 to 20 open cells.
std::string puzzle_url(const check::Puzzle& p) {
  std::string body;
  std::int64_t open_run = 0;
  auto flush_run = [&] {
    while (open_run > 0) {
      const std::int64_t n = open_run > 20 ? 20 : open_run;
      body += static_cast<char>('g' + (n - 1));
      open_run -= n;
    }
  };
  // A numbered wall waiting for up to two open cells to take along.
  int pending_number = -1;
  int pending_open = 0;
  auto flush_number = [&] {
    if (pending_number < 0) return;
    const char base = pending_open == 0 ? '0' : pending_open == 1 ? '5' : 'a';
    body += static_cast<char>(base + pending_number);
    pending_number = -1;
    pending_open = 0;
  };
  for (std::int32_t r = 1; r <= p.height; ++r)
    for (std::int32_t c = 1; c <= p.width; ++c) {
      const CellCode code = p.cells[static_cast<std::size_t>(p.at(r, c))];
      if (code > WALL) {
        if (pending_number >= 0 && pending_open < 2) {
          if (++pending_open == 2) flush_number();
        } else {
          ++open_run;
        }
        continue;
      }
      flush_number();
      flush_run();
      if (code == WALL) {
        body += '.';
      } else {
        pending_number = code;
      }
    }
  flush_number();
  flush_run();
  return "https://puzz.link/p?lightup/" + std::to_string(p.width) + "/" + std::to_string(p.height) +
         "/" + body;
}

}  // namespace akari::generate
