// libFuzzer target: arbitrary bytes as a puzzle file, through the program's
// whole path. The bytes are read back from a memory file by read_board;
// boards of at most kMaxCells puzzle cells then go through the steps of a
// run: the drawing, solve() (the program's way: for a puzzle, the engine's
// lookahead within its budget and the search; for a board with solving codes
// of its own, the plain deduction stage and search) and the drawing of the
// result (standard output goes to /dev/null), and once more through
// run_program itself. Beside it, the deduction stage of akari-check (the
// full closure) and the searches on the board it leaves. On the way the
// target checks what a run promises:
//   - the deduction stage moves cells only forward (UNDECIDED to LIGHT, LIT
//     or NO_LIGHT, NO_LIGHT to LIT) and never touches walls or the frame;
//   - solve() leaves a puzzle's board as read; the searches never change the
//     board they are given; nothing runs out of memory here; the result
//     board is written only when a solution is found; on every board without
//     solving codes of its own, solve() on the board as read, the engine's
//     search with no lookahead at all, and the engine's and the plain
//     search on the deduced board all give the same answer;
//   - on a puzzle of walls and UNDECIDED cells only, a solution found is a
//     solution (checked without the solver), and it is the first solution in
//     the order that tries a light before none at each open cell in
//     row-major order, as plain backtracking finds it; "no solution" means
//     the puzzle has none;
//   - every block taken from the heap is released.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/driver.h"
#include "app/printer.h"
#include "board/board.h"
#include "board/board_memory.h"
#include "puzzle/board_file.h"
#include "solver/deduce.h"
#include "solver/engine.h"
#include "solver/plain/search.h"
#include "solver/search.h"
#include "solver/solve.h"
#include "support/solution_check.h"

namespace {

using akari::CellCode;

// Larger boards are read and then skipped, so that every input runs in
// milliseconds even when the search has to work.
constexpr std::int64_t kMaxCells = 64;
// The heap refuses larger blocks: a fuzzed size such as "9999 9999" then
// fails as a refused allocation instead of filling a gigabyte.
constexpr std::int32_t kMaxBlock = 16384;
// How many cells the backtracking cross-check may decide per input.
constexpr long kBacktrackBudget = 200000;

long allocations = 0;
long releases = 0;

int memory_file = -1;
std::string memory_path;

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "\ninvariant broken: %s\n", what.c_str());
  std::abort();
}

void check(bool ok, const char* what) {
  if (!ok) fail(what);
}

bool is_wall(CellCode code) { return code <= akari::WALL; }

// Whether a cell may go from `before` to `after` within the deduction stage.
bool moves_forward(CellCode before, CellCode after) {
  if (before == after) return true;
  if (before == akari::UNDECIDED)
    return after == akari::LIGHT || after == akari::LIT || after == akari::NO_LIGHT;
  return before == akari::NO_LIGHT && after == akari::LIT;
}

void check_board(akari::Board& b) {
  std::vector<CellCode> puzzle(b.cells, b.cells + b.byte_size / 4);
  const std::vector<CellCode> read_back = puzzle;
  bool plain = true;  // walls and UNDECIDED cells only
  for (std::int32_t r = 1; r <= b.height; ++r)
    for (std::int32_t c = 1; c <= b.width; ++c) {
      const CellCode code = b.cells[r * b.stride + c];
      if (!is_wall(code) && code != akari::UNDECIDED) plain = false;
    }

  akari::print_board(b.width, b.height, b.stride, b.cells);

  // The program's way, on a copy of the board as read. The heap never
  // refuses anything here.
  const bool given_state = akari::gives_solving_codes(b);
  constexpr CellCode kUntouched = 0x5A5A5A5A;
  std::vector<CellCode> result(puzzle.size(), kUntouched);
  std::vector<CellCode> as_read = puzzle;
  akari::Board as_read_board{b.width, b.height, b.stride, as_read.data(), b.byte_size};
  const akari::Outcome found = akari::solve(as_read_board, result.data());
  check(found != akari::Outcome::kOutOfMemory, "solve ran out of memory");
  if (!given_state) check(as_read == puzzle, "solve changed a puzzle's board");

  // The deduction stage of akari-check: the engine's for puzzles, the
  // repeated trial_sweep for boards with solving codes of their own.
  {
    akari::deduce(b, given_state);
    for (std::size_t i = 0; i < puzzle.size(); ++i)
      if (!moves_forward(puzzle[i], b.cells[i]))
        fail("the deduction stage moved a cell backwards or changed a wall");
  }
  const std::vector<CellCode> deduced(b.cells, b.cells + b.byte_size / 4);
  // The searches on the deduced board, which must come back unchanged.
  std::vector<CellCode> plain_result(deduced.size(), kUntouched);
  const akari::Outcome plain_found = akari::plain_search_solution(
      b.width, b.height, b.stride, b.cells, plain_result.data(), b.byte_size);
  check(plain_found == found, "solve and the plain search disagree on a solution");
  check(plain_result == result, "solve and the plain search found different solutions");
  if (!given_state) {
    std::vector<CellCode> engine_result(deduced.size(), kUntouched);
    const akari::Outcome engine_found = akari::search_solution(b, engine_result.data());
    check(engine_found == found, "solve and the engine's search disagree on a solution");
    check(engine_result == result, "solve and the engine's search found different solutions");
    // And the engine's search with no lookahead at all, on the board as read.
    akari::Engine engine;
    check(engine.load(b.width, b.height, b.stride, puzzle.data()), "the engine ran out of memory");
    engine.settle_by_lookahead(akari::LookaheadBudget{0, 0});
    check(engine.solve() == found, "the search without lookahead disagrees on a solution");
    if (found == akari::Outcome::kSolved) {
      std::vector<CellCode> bare_result(deduced.size(), kUntouched);
      engine.write_solution(bare_result.data());
      check(bare_result == result, "the search without lookahead found a different solution");
    }
  }
  check(std::memcmp(deduced.data(), b.cells, deduced.size() * 4) == 0,
        "a search changed the board it was given");
  if (found == akari::Outcome::kSolved) {
    akari::print_board(b.width, b.height, b.stride, result.data());
    for (std::size_t i = 0; i < deduced.size(); ++i) {
      if (is_wall(deduced[i])) {
        check(result[i] == deduced[i], "the result changed a wall or the frame");
      } else {
        check(result[i] == akari::LIGHT || result[i] == akari::LIT,
              "the result left an open cell unlit");
        check(deduced[i] != akari::LIGHT || result[i] == akari::LIGHT,
              "the result dropped a light");
        check(!(deduced[i] == akari::LIT || deduced[i] == akari::NO_LIGHT) ||
                  result[i] != akari::LIGHT,
              "the result put a light where the deduction ruled one out");
      }
    }
  } else {
    check(result == std::vector<CellCode>(deduced.size(), kUntouched),
          "search_solution wrote the result board without a solution");
  }

  if (!plain) return;
  if (found == akari::Outcome::kSolved) {
    const std::string fault =
        akari::testing::solution_fault(b.width, b.height, puzzle.data(), result.data());
    if (!fault.empty()) fail("the result is no solution: " + fault);
  }
  std::vector<bool> lights;
  const int expected =
      akari::testing::first_solution(b.width, b.height, puzzle.data(), lights, kBacktrackBudget);
  if (expected < 0) return;  // too much work for the cross-check
  const bool solved = found == akari::Outcome::kSolved;
  check(solved == (expected == 1), solved ? "a solution found where backtracking finds none"
                                          : "no solution found where backtracking finds one");
  if (found == akari::Outcome::kSolved)
    for (std::size_t i = 0; i < lights.size(); ++i)
      check(lights[i] == (result[i] == akari::LIGHT),
            "the solution found is not the first one in search order");
}

}  // namespace

// The heap behind every board of this target: counts blocks, and refuses
// large ones.
namespace akari {

CellCode* allocate_board(std::int32_t byte_size) {
  if (byte_size > kMaxBlock) return nullptr;
  auto* cells = static_cast<CellCode*>(std::malloc(static_cast<std::size_t>(byte_size)));
  if (cells != nullptr) ++allocations;
  return cells;
}

void release_board(CellCode* cells) {
  if (cells == nullptr) return;
  ++releases;
  std::free(cells);
}

// The solver's other blocks (the engine's arrays and clauses, the plain
// search's table) are counted too but never refused: they are in proportion
// to a board the heap already gave.
void* allocate_block(std::size_t bytes) {
  void* block = std::malloc(bytes);
  if (block != nullptr) ++allocations;
  return block;
}

void release_block(void* block) {
  if (block == nullptr) return;
  ++releases;
  std::free(block);
}

}  // namespace akari

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The drawings go nowhere; libFuzzer reports on standard error.
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, STDOUT_FILENO);
  close(null);
  memory_file = memfd_create("puzzle", 0);
  if (memory_file < 0) fail("no memory file");
  memory_path = "/proc/self/fd/" + std::to_string(memory_file);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (ftruncate(memory_file, 0) != 0 ||
      pwrite(memory_file, data, size, 0) != static_cast<ssize_t>(size))
    fail("cannot fill the memory file");
  allocations = releases = 0;

  akari::Board board;
  const bool read = akari::read_board(memory_path.c_str(), board);
  if (read) {
    check(board.width >= 1 && board.height >= 1 && board.stride == board.width + 2,
          "bad board sizes");
    check(static_cast<std::int64_t>(board.stride) * (board.height + 2) * 4 == board.byte_size,
          "bad byte_size");
    for (std::int32_t i = 0; i < board.byte_size / 4; ++i) {
      const std::int32_t r = i / board.stride, c = i % board.stride;
      const bool frame = r == 0 || c == 0 || r == board.height + 1 || c == board.width + 1;
      check(frame ? board.cells[i] == akari::WALL : board.cells[i] >= 0 && board.cells[i] <= 9,
            "the reader built a bad board");
    }
    const bool small = static_cast<std::int64_t>(board.width) * board.height <= kMaxCells;
    if (small) check_board(board);
    akari::release_board(board.cells);
    if (!small) return 0;
  }
  check(allocations == releases, "a board was not released");

  // The same bytes through the program's own entry.
  allocations = releases = 0;
  char name[] = "akari";
  std::vector<char> path(memory_path.begin(), memory_path.end());
  path.push_back('\0');
  char* argv[] = {name, path.data(), nullptr};
  const int status = akari::run_program(2, argv);
  check(status == (read ? 0 : 1), "run_program's status does not match the reading");
  check(allocations == releases, "run_program left a board allocated");
  std::clearerr(stdout);
  return 0;
}
