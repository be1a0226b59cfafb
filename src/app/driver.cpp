#include "app/driver.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "app/clock.h"
#include "app/console.h"
#include "app/number_format.h"
#include "app/printer.h"
#include "board/board_memory.h"
#include "puzzle/board_file.h"
#include "solver/counters.h"
#include "solver/engine.h"
#include "solver/solver.h"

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

// The benchmark build's one line of cost counters, for the harness.
void write_counters() {
  const counters::Counts c = counters::current();
  std::fprintf(
      stderr,
      "akari-counters trial_sweeps=%lld lookaheads=%lld rule_sweep_passes=%lld "
      "search_nodes=%lld max_depth=%lld decisions=%lld conflicts=%lld learned=%lld "
      "propagations=%lld peak_trail=%lld deleted=%lld deduction_lookaheads=%lld "
      "deduction_propagations=%lld\n",
      static_cast<long long>(c.trial_sweeps), static_cast<long long>(c.lookaheads),
      static_cast<long long>(c.rule_sweep_passes), static_cast<long long>(c.search_nodes),
      static_cast<long long>(c.max_depth), static_cast<long long>(c.engine.decisions),
      static_cast<long long>(c.engine.conflicts), static_cast<long long>(c.engine.learned),
      static_cast<long long>(c.engine.propagations), static_cast<long long>(c.engine.peak_trail),
      static_cast<long long>(c.engine.deleted), static_cast<long long>(c.deduction.lookaheads),
      static_cast<long long>(c.deduction.propagations));
}

}  // namespace

int run_program(int argc, char** argv) {
  if (argc < 2) return 1;

  Board input;
  if (!read_board(argv[1], input)) return 1;
  const std::int32_t width = input.width;
  const std::int32_t height = input.height;
  const std::int32_t stride = input.stride;
  const std::int32_t byte_size = input.byte_size;

  CellCode* result = allocate_board(byte_size);
  if (result == nullptr) {
    release_board(input.cells);
    return 1;
  }

  console_write(kBeforeHeading);
  print_board(width, height, stride, input.cells);

  // A board with cells of its own in the solving codes is read the way the
  // plain search reads it; the engine serves every puzzle.
  const bool given_state = gives_solving_codes(width, height, stride, input.cells);
  const std::int64_t frequency = counter_frequency();
  const std::int64_t start = counter_value();
  Engine engine;  // settled by the deduction stage, searched on from there
  deduce(width, height, stride, input.cells, byte_size, given_state, engine);
  const std::int32_t found =
      given_state ? plain_search_solution(width, height, stride, input.cells, result, byte_size)
                  : search_solution(engine, width, height, stride, input.cells, result, byte_size);
  engine.unload();
  const std::int64_t end = counter_value();
  if (found == kSearchOutOfMemory) {
    // Out of memory is no answer: neither a solution nor the note that there
    // is none.
    release_board(input.cells);
    release_board(result);
    console_finish();
    if (counters::kEnabled) write_counters();
    return 1;
  }

  if (found == kSearchSolved) {
    console_write(kAfterHeading);
    print_board(width, height, stride, result);
  } else {
    console_write(kNotSolved);
  }
  const double seconds = static_cast<double>(end - start) / static_cast<double>(frequency);
  console_write(kTimePrefix);
  console_write(format_general(seconds));
  console_write(kTimeSuffix);

  release_board(input.cells);
  release_board(result);
  const bool written = console_finish();
  if (counters::kEnabled) write_counters();
  return written ? 0 : 1;
}

}  // namespace akari
