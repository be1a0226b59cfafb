// What akari-export writes: a puzzle in one of the notations, or as a
// picture. The solution akari prints (akari/solve.h) is a puzzle whose open
// cells are LIGHT or LIT, written the same way.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "akari/puzzle.h"
#include "board/board.h"

namespace akari::exporting {

enum class Format {
  kUrl,     // "url": the link puzz.link writes (format_url)
  kPzprv3,  // "pzprv3": the site editor's save file, marks included
  kGrid,    // "grid": the text grid akari-import reads, marks included
  kText,    // "text": render_text's picture, row and column numbers included
  kSvg,     // "svg": render_svg's picture, likewise
};

// The names --format takes, in the order of Format.
inline constexpr std::string_view kFormatNames[] = {"url", "pzprv3", "grid", "text", "svg"};

std::optional<Format> format_named(std::string_view name);

// Whether a format makes a file of its own, which holds one puzzle: pzprv3,
// grid and svg. A URL and a text picture are lines that follow each other.
bool one_puzzle_a_file(Format format);

// The framed board a picture of `puzzle` shows (board/board.h): its walls; a
// light (a player's light mark, or code 6) with every open cell in its sight
// lit; code 7 lit; a no-light mark or code 8 that no light reaches as
// NO_LIGHT; every other open cell UNDECIDED, drawn blank.
std::vector<CellCode> picture_cells(const Puzzle& puzzle);

// `puzzle` in `format`, with a line end after the last line.
std::string write_as(Format format, const Puzzle& puzzle);

}  // namespace akari::exporting
