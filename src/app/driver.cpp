#include "app/driver.h"

#include <cstdint>
#include <string_view>

#include "app/clock.h"
#include "app/console.h"
#include "app/number_format.h"
#include "app/printer.h"
#include "board/board_memory.h"
#include "puzzle/board_file.h"
#include "solver/counters.h"
#include "solver/solve.h"

namespace akari {

namespace {

// The program's texts in Shift-JIS (code page 932). Adjacent literals keep
// each hex escape from swallowing the character after it.
// "解答前:\n"
constexpr std::string_view kBeforeHeading =
    "\x89\xF0\x93\x9A\x91\x4F"
    ":\n";
// "解答後:\n"
constexpr std::string_view kAfterHeading =
    "\x89\xF0\x93\x9A\x8C\xE3"
    ":\n";
// "解答後:\n※解けませんでした。\n"
constexpr std::string_view kNotSolved =
    "\x89\xF0\x93\x9A\x8C\xE3"
    ":\n"
    "\x81\xA6\x89\xF0\x82\xAF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD"
    "\x81\x42"
    "\n";
// "演算時間:" and "[s]" around the number; no line end after it.
constexpr std::string_view kTimePrefix =
    "\x89\x89\x8E\x5A\x8E\x9E\x8A\xD4"
    ":";
constexpr std::string_view kTimeSuffix = "[s]";

}  // namespace

int run_program(int argc, char** argv) {
  if (argc < 2) return 1;

  Board board;
  if (!read_board(argv[1], board)) return 1;
  CellCode* result = allocate_board(board.byte_size);
  if (result == nullptr) {
    release_board(board.cells);
    return 1;
  }

  console_write(kBeforeHeading);
  print_board(board.width, board.height, board.stride, board.cells);

  const std::int64_t frequency = counter_frequency();
  const std::int64_t start = counter_value();
  const Outcome outcome = solve(board, result);
  const std::int64_t end = counter_value();
  // Out of memory is no answer: neither a solution nor the note that there
  // is none, and no time.
  if (outcome != Outcome::kOutOfMemory) {
    if (outcome == Outcome::kSolved) {
      console_write(kAfterHeading);
      print_board(board.width, board.height, board.stride, result);
    } else {
      console_write(kNotSolved);
    }
    const double seconds = static_cast<double>(end - start) / static_cast<double>(frequency);
    console_write(kTimePrefix);
    console_write(format_general(seconds));
    console_write(kTimeSuffix);
  }

  release_board(board.cells);
  release_board(result);
  const bool written = console_finish();
  counters::report();  // the benchmark build's one line on standard error
  return written && outcome != Outcome::kOutOfMemory ? 0 : 1;
}

}  // namespace akari
