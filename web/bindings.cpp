// The page's engine: the library behind a few C functions, which the page's
// worker (app.js) calls over one exchange buffer of 32-bit values.
//
// A board travels as the width, the height, then one code per cell, row by
// row, without the frame: 0-4 a numbered wall, 5 a plain wall, 9 an open
// cell; a solved board also 6 a light and 7 a lit cell. Text travels as
// bytes, and text out ends with a zero byte.
//
// Every function answers a status. Memory the heap refuses is an answer,
// kOutOfMemory, never a crash: the solver takes it as a null block, and the
// containers' std::bad_alloc is caught here.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "check/analysis.h"
#include "puzzle/notation.h"
#include "puzzle/puzzle.h"
#include "solver/solve.h"

namespace {

using akari::Puzzle;

constexpr std::int32_t kOk = 0;
constexpr std::int32_t kNoSolution = 1;  // akari_solve: the puzzle has none
constexpr std::int32_t kRefused = 2;     // the input is no puzzle; the buffer holds why
constexpr std::int32_t kOutOfMemory = 3;

std::vector<std::int32_t> exchange;

char* bytes() { return reinterpret_cast<char*>(exchange.data()); }

void put_text(std::string_view text) {
  exchange.assign(text.size() / sizeof(std::int32_t) + 1, 0);
  std::memcpy(bytes(), text.data(), text.size());
}

std::int32_t refuse(std::string_view reason) {
  put_text(reason);
  return kRefused;
}

// The puzzle in the exchange buffer. False when the buffer holds no board
// of codes 0-5 and 9 that the solver can hold.
bool take_puzzle(Puzzle& puzzle) {
  if (exchange.size() < 2) return false;
  const std::int32_t width = exchange[0];
  const std::int32_t height = exchange[1];
  if (!akari::fits_solver(width, height)) return false;
  const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (exchange.size() - 2 < cells) return false;
  puzzle = Puzzle{width, height, {}, {}};
  puzzle.cells.reserve(cells);
  for (std::size_t i = 0; i < cells; ++i) {
    const std::int32_t code = exchange[2 + i];
    if (code < akari::CLUE_0 || (code > akari::WALL && code != akari::UNDECIDED)) return false;
    puzzle.cells.push_back(static_cast<std::uint8_t>(code));
  }
  return true;
}

void put_puzzle(const Puzzle& puzzle) {
  exchange.resize(2 + puzzle.cells.size());
  exchange[0] = puzzle.width;
  exchange[1] = puzzle.height;
  std::copy(puzzle.cells.begin(), puzzle.cells.end(), exchange.begin() + 2);
}

// Runs `work`, taking a refused allocation as kOutOfMemory.
template <typename Work>
std::int32_t guarded(Work work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return kOutOfMemory;
}

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

extern "C" {

// Room for at least `count` values, the content kept; the buffer's address,
// or null when memory ran out. akari_buffer(0) finds the answer of a call.
std::int32_t* akari_buffer(std::int32_t count) {
  try {
    if (count > 0 && exchange.size() < static_cast<std::size_t>(count))
      exchange.resize(static_cast<std::size_t>(count));
    return exchange.data();
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return nullptr;
}

// `length` bytes of text, a site URL, a puzzle file, a text grid or a pzprv3
// file, become a board. Solving codes in a puzzle file are refused (the
// page shows puzzles only), and marks are left out.
std::int32_t akari_read(std::int32_t length) {
  return guarded([&] {
    const std::string text(bytes(), static_cast<std::size_t>(length));
    const std::string_view source = trimmed(text);
    const akari::ReadResult read =
        akari::is_url(source)
            ? akari::read_url(source)
            : akari::read_text(source, akari::Notation::kDetect, akari::CodePolicy::kPuzzleCodes);
    if (!read.puzzle) return refuse(akari::format_error("text", read.error));
    put_puzzle(*read.puzzle);
    return kOk;
  });
}

// The board's site URL, as text.
std::int32_t akari_url() {
  return guarded([] {
    Puzzle puzzle;
    if (!take_puzzle(puzzle)) return refuse("not a puzzle");
    put_text(akari::format_url(puzzle));
    return kOk;
  });
}

// The board's solution, the one akari prints: kOk with the solved board,
// or kNoSolution.
std::int32_t akari_solve() {
  return guarded([] {
    Puzzle puzzle;
    if (!take_puzzle(puzzle)) return refuse("not a puzzle");
    akari::FramedBoard board = akari::frame(puzzle);
    akari::FramedBoard solved = board;
    akari::Board work{board.width, board.height, board.stride, board.cells.data(),
                      board.byte_size()};
    const akari::Outcome outcome = akari::solve(work, solved.cells.data());
    if (outcome == akari::Outcome::kOutOfMemory) return kOutOfMemory;
    if (outcome == akari::Outcome::kNoSolution) return kNoSolution;
    put_puzzle(akari::unframe(solved));
    return kOk;
  });
}

// The board's number of solutions, counted up to cap + 1 (cap >= 1), as
// the one value in the buffer: at most cap is exact, cap + 1 means more.
std::int32_t akari_count(std::int32_t cap) {
  return guarded([&] {
    Puzzle puzzle;
    if (!take_puzzle(puzzle) || cap < 1) return refuse("not a puzzle");
    akari::check::Count count;
    if (!akari::check::count_solutions(akari::frame(puzzle), cap, count)) return kOutOfMemory;
    exchange.assign(1, static_cast<std::int32_t>(count.solutions));
    return kOk;
  });
}

}  // extern "C"
