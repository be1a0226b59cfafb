#include "board/board_memory.h"

#include <cstdlib>

namespace akari {

CellCode* allocate_board(std::int32_t byte_size) {
  return static_cast<CellCode*>(std::malloc(static_cast<std::size_t>(byte_size)));
}

void release_board(CellCode* cells) { std::free(cells); }

}  // namespace akari
