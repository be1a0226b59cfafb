#include "puzzle/board_file.h"

#include <cstdio>
#include <new>
#include <optional>

#include "board/board_memory.h"
#include "puzzle/notation.h"

namespace akari {

bool read_board(const char* path, Board& board) {
  std::FILE* file = std::fopen(path, "r");
  if (file == nullptr) return false;
  std::optional<Puzzle> puzzle;
  try {
    TextInput input(file);
    puzzle = read_puzzle_file(input, CodePolicy::kAnyCode).puzzle;
  } catch (const std::bad_alloc&) {
    puzzle.reset();
  }
  std::fclose(file);
  if (!puzzle) return false;

  const std::int32_t byte_size = framed_byte_size(puzzle->width, puzzle->height);
  CellCode* cells = allocate_board(byte_size);
  if (cells == nullptr) return false;
  write_framed(*puzzle, cells);
  board.width = puzzle->width;
  board.height = puzzle->height;
  board.stride = puzzle->width + 2;
  board.cells = cells;
  board.byte_size = byte_size;
  return true;
}

}  // namespace akari
