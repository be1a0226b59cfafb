// The readers over a stream of text, beside the library's notations
// (akari/notation.h): detection reads a file's content once and may read it
// again in another notation.
#pragma once

#include "akari/notation.h"
#include "puzzle/puzzle.h"
#include "puzzle/text_input.h"

namespace akari {

// read_text over a stream (akari/notation.h has it over a string).
ReadResult read_text(TextInput& input, Notation from = Notation::kDetect,
                     CodePolicy policy = CodePolicy::kAnyCode);

// White-space separated decimal integers as akari reads them: the width, the
// height, then one code 0-9 per cell. Nothing after the last cell is read.
ReadResult read_puzzle_file(TextInput& input, CodePolicy policy = CodePolicy::kAnyCode);

// "pzprv3" or "pzprv3.N", the genre, rows, columns, then the rows of cells;
// a player's lights (#) and no-light marks (+) become marks. What the editor
// keeps after the rows is not read.
ReadResult read_pzprv3(TextInput& input);

// One line a row: . or - open, # x X wall, 0-4 numbered wall, * an open cell
// with a light, + an open cell marked as having no light; optionally a first
// line "ROWS COLUMNS".
ReadResult read_text_grid(TextInput& input);

}  // namespace akari
