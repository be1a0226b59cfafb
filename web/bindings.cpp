// The page's engine: the library behind a few C functions, which the page's
// worker (app.js) calls over one exchange buffer of 32-bit values.
//
// A board travels as the width, the height, then one code per cell, row by
// row, without the frame: 0-4 a numbered wall, 5 a plain wall, 9 an open
// cell; a solved board also 6 a light and 7 a lit cell. A position, a
// player's board, gives a player's light as 6 and a no-light mark as 8.
// Text travels as bytes, and text out ends with a zero byte. A cell named
// in an answer is its row and its column, from 1.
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

#include "akari/analyse.h"
#include "akari/explain.h"
#include "akari/generate.h"
#include "akari/hint.h"
#include "board/board.h"
#include "check/analysis.h"
#include "explain/explain.h"
#include "puzzle/notation.h"
#include "puzzle/puzzle.h"
#include "render/render.h"

namespace {

using akari::Puzzle;

constexpr std::int32_t kOk = 0;
constexpr std::int32_t kRefused = 2;  // the input is no puzzle; the buffer holds why
constexpr std::int32_t kOutOfMemory = 3;
constexpr std::int32_t kNotFound = 4;  // akari_generate: no puzzle within the attempts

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
// of codes 0-5 and 9 (with `marks`, also 6 and 8) that the solver can hold.
bool take_puzzle(Puzzle& puzzle, bool marks = false) {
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
    const bool mark = marks && (code == akari::LIGHT || code == akari::NO_LIGHT);
    if (code < akari::CLUE_0 || (code > akari::WALL && code != akari::UNDECIDED && !mark))
      return false;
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

void append_text(std::string_view text) {
  const std::size_t at = exchange.size();
  exchange.resize(at + text.size() / sizeof(std::int32_t) + 1, 0);
  std::memcpy(bytes() + at * sizeof(std::int32_t), text.data(), text.size());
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

// The board's number of solutions, counted up to cap + 1 (cap >= 0), as the
// first value in the buffer: at most cap is exact, cap + 1 means more (with
// cap 0, the search stops at the first solution: 1 means one or more). With
// `solution` and a solution, the solved board follows (width, height, then
// the cells: LIGHT on the lights, LIT on every other open cell): the first
// solution the count finds, which comes in the engine's order and so is the
// one akari prints. One search gives both.
std::int32_t akari_count(std::int32_t cap, std::int32_t solution) {
  return guarded([&] {
    Puzzle puzzle;
    if (!take_puzzle(puzzle) || cap < 0) return refuse("not a puzzle");
    akari::FramedBoard framed = akari::frame(puzzle);
    akari::check::Count count;
    if (!akari::check::count_solutions(framed, cap, count)) return kOutOfMemory;
    if (solution == 0 || count.solutions == 0) {
      exchange.assign(1, static_cast<std::int32_t>(count.solutions));
      return kOk;
    }
    for (std::size_t i = 0; i < count.greatest.size(); ++i)
      if (count.greatest[i])
        akari::place_light(framed.stride, framed.cells.data(), static_cast<std::int32_t>(i));
    put_puzzle(akari::unframe(framed));
    exchange.insert(exchange.begin(), static_cast<std::int32_t>(count.solutions));
    return kOk;
  });
}

// What a setter sees after an edit: the number of solutions up to cap + 1
// (cap >= 1), the level of reasoning and the step explainer's tier (0 unless
// there is exactly one solution), then one value a cell, 1 where solutions
// differ (the cells akari-check reports).
std::int32_t akari_analyse(std::int32_t cap) {
  return guarded([&] {
    Puzzle puzzle;
    if (!take_puzzle(puzzle) || cap < 1) return refuse("not a puzzle");
    akari::Analysis analysis;
    if (!akari::analyse(puzzle, cap, analysis)) return kOutOfMemory;
    std::int32_t tier = 0;
    if (analysis.solutions == 1) {
      // The walkthrough itself, not akari/explain.h's explain_puzzle, which
      // also writes every step's text: only the tier is shown.
      const akari::FramedBoard framed = akari::frame(puzzle);
      const akari::explain::Walkthrough walk =
          akari::explain::explain(puzzle.width, puzzle.height, framed.cells);
      if (walk.outcome == akari::explain::Outcome::kOutOfMemory) return kOutOfMemory;
      tier = walk.difficulty.tier;
    }
    exchange.assign(3, 0);
    exchange[0] = static_cast<std::int32_t>(analysis.solutions);
    exchange[1] = static_cast<std::int32_t>(analysis.level);
    exchange[2] = tier;
    for (const bool undetermined : analysis.undetermined) exchange.push_back(undetermined ? 1 : 0);
    return kOk;
  });
}

// A new puzzle from the generator: the board, then the level it needs.
// symmetry 0 none, 1 half turn, 2 quarter turn (a square board only);
// walls in thousandths (at most 900); target 0 any level, 1 rules, 2 lookahead, 3 search.
std::int32_t akari_generate(std::int32_t width, std::int32_t height, std::int32_t seed,
                            std::int32_t symmetry, std::int32_t walls, std::int32_t target) {
  return guarded([&] {
    namespace gen = akari::generate;
    if (!akari::fits_solver(width, height) || symmetry < 0 || symmetry > 2 ||
        (symmetry == 2 && width != height) || walls < 0 || walls > 900 || target < 0 ||
        target > 3 || seed < 0)
      return refuse("not a size and options the generator takes");
    gen::Options options;
    options.width = width;
    options.height = height;
    options.seed = static_cast<std::uint64_t>(seed);
    options.symmetry = static_cast<gen::Symmetry>(symmetry);
    options.walls = walls / 1000.0;
    options.target = static_cast<gen::Target>(target);
    Puzzle puzzle;
    akari::Level level = akari::Level::kSearch;
    switch (gen::make_puzzle(options, puzzle, level)) {
      case gen::Result::kMade:
        break;
      case gen::Result::kNotFound:
        return kNotFound;
      case gen::Result::kOutOfMemory:
        return kOutOfMemory;
    }
    put_puzzle(puzzle);
    exchange.push_back(static_cast<std::int32_t>(level));
    return kOk;
  });
}

// The board as text: 0 a puzzle file, 1 a pzprv3 file, 2 an SVG picture.
std::int32_t akari_format(std::int32_t kind) {
  return guarded([&] {
    Puzzle puzzle;
    if (!take_puzzle(puzzle) || kind < 0 || kind > 2) return refuse("not a puzzle");
    if (kind == 0) {
      put_text(akari::format_puzzle_file(puzzle));
    } else if (kind == 1) {
      put_text(akari::format_pzprv3(puzzle));
    } else {
      const akari::FramedBoard framed = akari::frame(puzzle);
      put_text(akari::render_svg(puzzle.width, puzzle.height, framed.cells, {.labels = false}));
    }
    return kOk;
  });
}

// A player's position (codes 0-5, 6 a light, 8 a no-light mark, 9) judged
// by the hint library (akari/hint.h); `mistakes` non-zero works out the
// marks no solution shares. The answer, in order:
//   status (hint::Status: 0 unsolvable, 1 broken, 2 solved, 3 off track,
//   4 in progress), solutions (0 none, 1 one, 2 several), completable (0 or
//   1), the numbers of broken rules and of mistakes, whether a next step
//   follows (0 or 1), the numbers of cells it settles and rests on;
//   one value a cell: bit 0 where a light shines (its own cell included),
//   bit 1 on a cell of a broken rule;
//   each broken rule: its number of cells, then the cells;
//   the mistakes' cells;
//   the next step's settled cells, each with a third value, 1 for a light,
//   then the cells it rests on;
//   then text, one line each: the next step's (or, without one, why the
//   walkthrough ends), then each broken rule's.
std::int32_t akari_assess(std::int32_t mistakes) {
  return guarded([&] {
    namespace hint = akari::hint;
    Puzzle position;
    if (!take_puzzle(position, true)) return refuse("not a position");
    hint::Options options;
    options.mistakes = mistakes != 0;
    hint::Assessment assessment;
    if (!hint::assess(position, options, assessment)) return kOutOfMemory;

    const std::int32_t width = position.width;
    std::vector<std::int32_t> flags(position.cells.size(), 0);
    const auto flag = [&](std::int32_t row, std::int32_t column, std::int32_t bit) {
      flags[static_cast<std::size_t>((row - 1) * width + (column - 1))] |= bit;
    };
    // The lights' rays, for the page to draw: the rules are the library's.
    const akari::FramedBoard framed = akari::frame(position);
    const std::int32_t s = framed.stride;
    for (std::int32_t r = 1; r <= position.height; ++r)
      for (std::int32_t c = 1; c <= width; ++c) {
        const std::int32_t i = framed.at(r, c);
        if (framed.cells[static_cast<std::size_t>(i)] != akari::LIGHT) continue;
        flag(r, c, 1);
        for (const std::int32_t step : {-s, 1, s, -1})
          for (std::int32_t j = i + step; framed.is_open(j); j += step) flag(j / s, j % s, 1);
      }
    for (const hint::Broken& broken : assessment.broken)
      for (const hint::Cell& cell : broken.cells) flag(cell.row, cell.column, 2);

    const akari::ExplainedStep* next = assessment.next ? &*assessment.next : nullptr;
    exchange.assign({static_cast<std::int32_t>(assessment.status),
                     static_cast<std::int32_t>(assessment.solutions),
                     assessment.completable ? 1 : 0,
                     static_cast<std::int32_t>(assessment.broken.size()),
                     static_cast<std::int32_t>(assessment.mistakes.size()), next ? 1 : 0,
                     next ? static_cast<std::int32_t>(next->lights.size() + next->none.size()) : 0,
                     next ? static_cast<std::int32_t>(next->because.size()) : 0});
    exchange.insert(exchange.end(), flags.begin(), flags.end());
    const auto put_cell = [](std::int32_t row, std::int32_t column) {
      exchange.push_back(row);
      exchange.push_back(column);
    };
    for (const hint::Broken& broken : assessment.broken) {
      exchange.push_back(static_cast<std::int32_t>(broken.cells.size()));
      for (const hint::Cell& cell : broken.cells) put_cell(cell.row, cell.column);
    }
    for (const hint::Cell& cell : assessment.mistakes) put_cell(cell.row, cell.column);
    std::string text = next ? next->text : assessment.end;
    if (next) {
      for (const bool light : {true, false})
        for (const akari::Place& place : light ? next->lights : next->none) {
          put_cell(place.row, place.column);
          exchange.push_back(light ? 1 : 0);
        }
      for (const akari::Place& place : next->because) put_cell(place.row, place.column);
    }
    for (const hint::Broken& broken : assessment.broken) text += "\n" + broken.text;
    append_text(text);
    return kOk;
  });
}

}  // extern "C"
