/*
 * Turns a puzzle into text in one of several output formats and looks those formats up by name.
 * The URL, pzprv3 and grid forms are written from the puzzle itself. The text and SVG pictures
 * first go through a framed copy of the board, on which the marks are placed and the rays of the
 * lights drawn, so the puzzle stays unchanged.
 */
#include "export/formats.h"

#include <cstddef>
#include <iterator>
#include <utility>

#include "akari/notation.h"
#include "puzzle/puzzle.h"
#include "render/render.h"

namespace akari::exporting {

std::optional<Format> format_named(std::string_view name) {
  // The index becomes the enum value, so the names must stand in the order of Format.
  for (std::size_t i = 0; i < std::size(kFormatNames); ++i)
    if (kFormatNames[i] == name) return static_cast<Format>(i);
  return std::nullopt;
}

bool one_puzzle_a_file(Format format) {
  return format == Format::kPzprv3 || format == Format::kGrid || format == Format::kSvg;
}

std::vector<CellCode> picture_cells(const Puzzle& puzzle) {
  FramedBoard board = frame(puzzle);
  const auto at = [&](std::int32_t r, std::int32_t c) {
    return static_cast<std::size_t>(board.at(r, c));
  };
  if (!puzzle.marks.empty()) {
    // Marks have no border and run row by row, so k advances with the inner loop: at width 5, r2c1
    // is mark 5.
    std::size_t k = 0;
    for (std::int32_t r = 1; r <= board.height; ++r)
      for (std::int32_t c = 1; c <= board.width; ++c, ++k) {
        if (puzzle.marks[k] == Mark::kLight) board.cells[at(r, c)] = LIGHT;
        if (puzzle.marks[k] == Mark::kNoLight) board.cells[at(r, c)] = NO_LIGHT;
      }
  }
  // Each light's rays, up to a wall; past another light too, which the
  // picture shows as it is.
  const std::int32_t s = board.stride;
  for (std::int32_t r = 1; r <= board.height; ++r)
    for (std::int32_t c = 1; c <= board.width; ++c) {
      const std::int32_t i = board.at(r, c);
      if (board.cells[static_cast<std::size_t>(i)] != LIGHT) continue;
      for (const std::int32_t step : {-s, 1, s, -1})
        for (std::int32_t j = i + step; board.is_open(j); j += step) {
          CellCode& cell = board.cells[static_cast<std::size_t>(j)];
          // Lights keep their code; a no-light mark in a ray becomes LIT.
          if (cell != LIGHT) cell = LIT;
        }
    }
  return std::move(board.cells);
}

std::string write_as(Format format, const Puzzle& puzzle) {
  switch (format) {
    case Format::kUrl:
      return format_url(puzzle) + '\n';
    case Format::kPzprv3:
      return format_pzprv3(puzzle);
    case Format::kGrid:
      return format_text_grid(puzzle);
    case Format::kText:
      return render_text(puzzle.width, puzzle.height, picture_cells(puzzle));
    case Format::kSvg:
      return render_svg(puzzle.width, puzzle.height, picture_cells(puzzle));
  }
  return {};
}

}  // namespace akari::exporting
