#include "board/board_memory.h"

#include <cstdlib>

namespace akari {

CellCode* allocate_board(std::int32_t byte_size) {
  return static_cast<CellCode*>(std::malloc(static_cast<std::size_t>(byte_size)));
}

void release_board(CellCode* cells) { std::free(cells); }

void* allocate_block(std::size_t bytes) { return std::malloc(bytes); }

void release_block(void* block) { std::free(block); }

}  // namespace akari
