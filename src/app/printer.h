#pragma once

#include <cstdint>

#include "board/board.h"

namespace akari {

// Draws the board on standard output as a box of full-width Shift-JIS
// glyphs, one two-byte glyph per puzzle cell, with box-drawing pieces in
// place of the frame:
//   ┌──┐      84A1 849F 849F 84A2
//   │○＋│      84A0 819B 817B 84A0
//   └──┘      84A4 849F 849F 84A3
// Each line ends with a line feed; the drawing is (height + 2) lines of
// 2 * (width + 2) + 1 bytes. Reads only the puzzle cells; changes nothing.
void print_board(std::int32_t width, std::int32_t height, std::int32_t stride,
                 const CellCode* cells);

}  // namespace akari
