#pragma once

#include "board/board.h"

namespace akari {

// Reads the puzzle file at `path`: white-space separated decimal integers,
// the width, the height, then width * height cell codes 0..9 row by row.
// Builds the framed board (every frame cell WALL) in one block from
// allocate_board. Anything after the last cell is never read.
//
// Returns true with `board` filled in; the caller owns board.cells. On any
// failure (unopenable file, end of input or a non-number where a number is
// due, a size below 1, a code outside 0..9, a number beyond the 32-bit range,
// a board larger than 2^31 - 1 bytes, a refused allocation) returns false
// with the file closed and nothing left allocated. Prints nothing.
bool read_puzzle(const char* path, Board& board);

}  // namespace akari
