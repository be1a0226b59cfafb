// The notations a Light Up puzzle is written in, read into and written from
// the one Puzzle (puzzle.h):
//
//   puzzle file  akari's own: "W H", then W * H cell codes, white space apart
//   URL          the puzzle site's link, http(s)://puzz.link/p?lightup/W/H/BODY
//   pzprv3       the save file of the site's editor, with a player's marks
//   text grid    one line a row: . open, # wall, 0-4 numbers, * + marks
//
// docs/akari-import.md describes each. Every reader stops at the first fault
// and reports its place; memory grows with the cells actually read, never
// with a size the input claims.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "puzzle/puzzle.h"
#include "puzzle/text_input.h"

namespace akari {

enum class Notation {
  kDetect,      // found from the argument and the content (read_source)
  kPuzzleFile,  // "puzzle"
  kUrl,         // "url"
  kPzprv3,      // "pzprv3"
  kTextGrid,    // "grid"
};

// The name of a notation on the command line (--from), and back; kDetect
// has the name "detect".
std::string_view notation_name(Notation notation);
std::optional<Notation> notation_named(std::string_view name);

// What a puzzle file may hold. akari itself reads every code 0-9: a file may
// give lights, lit cells and no-light marks (codes 6-8) as a start. The
// tools that analyse a puzzle refuse them, with the reason, once the rest of
// the file has been read as akari reads it.
enum class CodePolicy { kAnyCode, kPuzzleCodes };

// Where and why a reading failed.
//   line >= 1               text: LINE and COLUMN (a byte on that line) from 1
//   line == 0, column >= 1  a URL: COLUMN is the character of the whole URL
//   line == 0, column == 0  no place: the input could not be read at all
struct ReadError {
  std::string reason;
  std::int64_t line = 0;
  std::int64_t column = 0;

  friend bool operator==(const ReadError&, const ReadError&) = default;
};

struct ReadResult {
  std::optional<Puzzle> puzzle;           // set on success
  ReadError error;                        // meaningful only without a puzzle
  Notation notation = Notation::kDetect;  // what was read, or whose error this is
};

// ---- One input, as the tools name it -------------------------------------

// Whether a command-line argument names a URL: it starts with http:// or
// https://.
bool is_url(std::string_view argument);

// Reads one input named on the command line: a URL, "-" for standard input,
// or the path of a file. With kDetect, an argument that is_url() is a URL
// and a file's notation comes from its content (read_text). A forced
// notation takes the argument as a URL for kUrl and as a path otherwise.
// A file that cannot be read, and a heap that runs out, are errors without
// a place.
ReadResult read_source(std::string_view argument, Notation from = Notation::kDetect,
                       CodePolicy policy = CodePolicy::kAnyCode);

// Reads text in the notation `from` (not kUrl), or with kDetect in the
// notation its content shows:
//   1. a first line "pzprv3" or "pzprv3.N" (after a byte order mark): pzprv3;
//   2. else, what akari's reader accepts: a puzzle file;
//   3. else a text grid.
// When neither a puzzle file nor a text grid fits, the error reported is the
// text grid's if the puzzle-file reading stopped just before one of the
// grid's own characters (. # x X *), else the puzzle file's. A byte order
// mark before what is otherwise a puzzle file is reported as such.
ReadResult read_text(TextInput& input, Notation from = Notation::kDetect,
                     CodePolicy policy = CodePolicy::kAnyCode);
ReadResult read_text(std::string_view text, Notation from = Notation::kDetect,
                     CodePolicy policy = CodePolicy::kAnyCode);

// The one-line diagnostic, without the program's name:
//   "SOURCE:LINE:COLUMN: reason"  for text, SOURCE being `argument` as given,
//                                 or <stdin> for "-"
//   "URL character N: reason"     for a URL
//   "reason"                      for an input that could not be read
std::string format_error(std::string_view argument, const ReadError& error);

// ---- Each notation --------------------------------------------------------

// White-space separated decimal integers as akari reads them: the width, the
// height, then one code 0-9 per cell. Nothing after the last cell is read.
ReadResult read_puzzle_file(TextInput& input, CodePolicy policy = CodePolicy::kAnyCode);

// "https://puzz.link/p?lightup/COLUMNS/ROWS/BODY", and the site's other
// hosts and spellings.
ReadResult read_url(std::string_view url);

// "pzprv3" or "pzprv3.N", the genre, rows, columns, then the rows of cells;
// a player's lights (#) and no-light marks (+) become marks. What the editor
// keeps after the rows is not read.
ReadResult read_pzprv3(TextInput& input);

// One line a row: . or - open, # x X wall, 0-4 numbered wall, * an open cell
// with a light, + an open cell marked as having no light; optionally a first
// line "ROWS COLUMNS".
ReadResult read_text_grid(TextInput& input);

// The puzzle file: "W H", then one line of codes per row, single spaces
// between them. Marks are no part of it.
std::string format_puzzle_file(const Puzzle& puzzle);

// The URL the site itself writes, without a line end. A URL holds walls and
// open cells only: codes 6-8 and marks are written as open cells.
std::string format_url(const Puzzle& puzzle);

// A pzprv3 file of the genre lightup, marks and codes 6 and 8 included as
// # and +.
std::string format_pzprv3(const Puzzle& puzzle);

// A text grid without a size line, cells side by side: . # 0-4, and * and +
// for the marks (and codes 6 and 8).
std::string format_text_grid(const Puzzle& puzzle);

}  // namespace akari
