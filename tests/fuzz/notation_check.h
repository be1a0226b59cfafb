// What every fuzz target of a reader checks of a puzzle it read: the shape
// of the model, and that the notation written back reads as the same puzzle.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "puzzle/notation.h"

namespace akari::fuzz {

[[noreturn]] inline void fail(const std::string& what) {
  std::fprintf(stderr, "\ninvariant broken: %s\n", what.c_str());
  std::abort();
}

inline void check(bool ok, const char* what) {
  if (!ok) fail(what);
}

// A puzzle as every reader must give it: a size the solver holds, one code
// 0-9 a cell, and no marks or one a cell, only on open cells.
inline void check_model(const Puzzle& p) {
  check(fits_solver(p.width, p.height), "a size the solver cannot hold");
  check(p.cells.size() == static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height),
        "not one code a cell");
  for (const std::uint8_t code : p.cells) check(code <= UNDECIDED, "a code above 9");
  check(p.marks.empty() || p.marks.size() == p.cells.size(), "not one mark a cell");
  bool any = false;
  for (std::size_t i = 0; i < p.marks.size(); ++i) {
    check(p.marks[i] == Mark::kNone || p.cells[i] == UNDECIDED, "a mark on a wall");
    any = any || p.marks[i] != Mark::kNone;
  }
  check(p.marks.empty() || any, "marks without a mark");
}

// A reader's answer: a puzzle of the right shape that its notation, written
// by `write`, reads back the same; or an error with a reason and a place.
template <class Read, class Write>
void check_reading(const ReadResult& r, Notation notation, Read read, Write write) {
  if (!r.puzzle) {
    check(!r.error.reason.empty(), "an error without a reason");
    check(r.error.line >= 1 && r.error.column >= 1, "an error without a place");
    return;
  }
  check(r.notation == notation, "the notation read is not the one asked for");
  check_model(*r.puzzle);
  const std::string written = write(*r.puzzle);
  const ReadResult back = read(std::string_view(written));
  check(back.puzzle.has_value(), "the notation written does not read back");
  check(*back.puzzle == *r.puzzle, "the notation written reads back as another puzzle");
}

}  // namespace akari::fuzz
