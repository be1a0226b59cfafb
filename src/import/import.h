// Reading the notations people share Light Up puzzles in, and writing the
// integer puzzle file that the solver reads and the URL the site reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "import/text_input.h"

namespace akari {

// A puzzle as imported: walls (CLUE_0..CLUE_4, WALL) and UNDECIDED cells,
// width * height of them, row by row, without the frame. One byte a cell:
// the largest board holds half a billion cells.
struct Puzzle {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> cells;

  friend bool operator==(const Puzzle&, const Puzzle&) = default;
};

// Where and why an import failed. Positions count from 1.
struct ImportError {
  std::string reason;
  std::int64_t line = 0;    // text: the line; 0 for a URL
  std::int64_t column = 0;  // text: byte on that line; URL: character of the whole URL
};

struct ImportResult {
  std::optional<Puzzle> puzzle;  // set on success
  ImportError error;             // meaningful only without a puzzle
};

// Whether the solver can hold a board of this size: (w + 2) * (h + 2) cells
// of 4 bytes must stay within 2^31 - 1 bytes.
bool fits_solver(std::int64_t width, std::int64_t height);

// A text grid, or the site's pzprv3 save file when the first line says so.
// See docs/akari-import.md for both. Reading stops at the first fault, and
// after the last row of a pzprv3 file.
ImportResult import_text(TextInput& input);
ImportResult import_text(std::string_view text);

// Whether a command-line source names a URL rather than a file.
bool is_url(std::string_view source);

// A puzz.link style URL: http(s)://puzz.link/p?lightup/COLS/ROWS/BODY.
ImportResult parse_puzzle_url(std::string_view url);

// The URL the site itself writes for the puzzle, "https://puzz.link/p?lightup/
// COLS/ROWS/BODY", without a line end.
std::string format_puzzle_url(const Puzzle& puzzle);

// The puzzle file: "W H", then one line of codes per row.
std::string format_puzzle(const Puzzle& puzzle);

// The one-line diagnostic, without the program name: "SOURCE:LINE:COLUMN:
// reason" for text, "URL character N: reason" for a URL.
std::string error_message(std::string_view source, const ImportError& error);

}  // namespace akari
