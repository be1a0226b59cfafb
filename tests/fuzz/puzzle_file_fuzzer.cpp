// libFuzzer target: arbitrary bytes through the puzzle-file reader under
// both policies, and through the detection of notations, which must read a
// puzzle file exactly where the reader does.
#include <cstdint>
#include <string_view>

#include "notation_check.h"

using akari::CodePolicy;
using akari::Notation;
using akari::ReadResult;
using akari::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = [](std::string_view t) { return akari::read_text(t, Notation::kPuzzleFile); };
  const ReadResult any = read(text);
  akari::fuzz::check_reading(any, Notation::kPuzzleFile, read, akari::format_puzzle_file);

  // The policies differ in codes 6-8 only.
  const ReadResult puzzle_codes =
      akari::read_text(text, Notation::kPuzzleFile, CodePolicy::kPuzzleCodes);
  bool solving_codes = false;
  if (any.puzzle)
    for (const std::uint8_t code : any.puzzle->cells)
      solving_codes = solving_codes || (code >= akari::LIGHT && code <= akari::NO_LIGHT);
  check(puzzle_codes.puzzle.has_value() == (any.puzzle && !solving_codes),
        "the policies differ in more than codes 6-8");
  if (!any.puzzle) check(puzzle_codes.error == any.error, "the policies report other faults");

  // What akari's reader accepts is a puzzle file, whatever else reads it.
  const ReadResult detected = akari::read_text(text);
  if (any.puzzle) {
    check(detected.notation == Notation::kPuzzleFile, "a puzzle file detected as another notation");
    check(detected.puzzle == any.puzzle, "the detection read another puzzle");
  }
  if (detected.puzzle) akari::fuzz::check_model(*detected.puzzle);
  return 0;
}
