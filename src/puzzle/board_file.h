// akari's way in: the puzzle file named on the command line, read by the one
// puzzle-file reader (notation.h) and framed into a board of the program's
// heap.
#pragma once

#include "board/board.h"

namespace akari {

// Reads the puzzle file at `path` (opened in text mode) as akari reads it:
// white-space separated decimal integers, the width, the height, then
// width * height cell codes 0..9 row by row; anything after the last cell is
// never read. The cells go into a buffer of a byte a cell that grows with
// the cells read; only after the last one is the framed board (every frame
// cell WALL) taken from allocate_board and filled. So a claimed size costs
// nothing until its cells arrive, and the buffer is gone again on return.
//
// Returns true with `board` filled in; the caller owns board.cells. On any
// failure (unopenable file, end of input or a non-number where a number is
// due, a size below 1, a code outside 0..9, a number beyond the 32-bit range,
// a board larger than 2^31 - 1 bytes, a refused allocation, a heap that runs
// out while reading) returns false with the file closed and nothing left
// allocated. Prints nothing.
bool read_board(const char* path, Board& board);

}  // namespace akari
