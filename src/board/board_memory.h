// Every board of the program, the driver's two and every scratch board of the
// solver, comes from allocate_board and goes back through release_board.
// The production heap is plain malloc/free; tests link a heap of their own
// that can refuse chosen allocations.
#pragma once

#include <cstdint>

#include "board/board.h"

namespace akari {

// A block of byte_size bytes (byte_size > 0), or nullptr when the heap
// refuses. The content is unspecified.
CellCode* allocate_board(std::int32_t byte_size);

// Releases a block from allocate_board; nullptr is allowed.
void release_board(CellCode* cells);

}  // namespace akari
