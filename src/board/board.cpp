#include "board/board.h"

namespace akari {

namespace {

void light_walk(CellCode* cells, std::int32_t from, std::int32_t step) {
  for (std::int32_t i = from; cells[i] >= LIT; i += step) cells[i] = LIT;
}

}  // namespace

void place_light(std::int32_t stride, CellCode* cells, std::int32_t index) {
  cells[index] = LIGHT;
  light_walk(cells, index - stride, -stride);
  light_walk(cells, index + 1, 1);
  light_walk(cells, index + stride, stride);
  light_walk(cells, index - 1, -1);
}

}  // namespace akari
