// Every block of the program's heap goes through here: the boards (the
// driver's two and every scratch board of the solver) through
// allocate_board / release_board, the solver's other memory (the engine's
// arrays and learned clauses, the plain search's table of levels) through
// allocate_block / release_block. The production heap is plain malloc/free;
// tests link a heap of their own that can refuse chosen allocations.
#pragma once

#include <cstddef>
#include <cstdint>

#include "board/board.h"

namespace akari {

// A block of byte_size bytes (byte_size > 0), or nullptr when the heap
// refuses. The content is unspecified.
CellCode* allocate_board(std::int32_t byte_size);

// Releases a block from allocate_board; nullptr is allowed.
void release_board(CellCode* cells);

// A block of `bytes` bytes (bytes > 0), or nullptr when the heap refuses.
void* allocate_block(std::size_t bytes);

// Releases a block from allocate_block; nullptr is allowed.
void release_block(void* block);

}  // namespace akari
