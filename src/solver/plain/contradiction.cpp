#include "solver/plain/contradiction.h"

namespace akari {

namespace {

// A numbered wall is beyond repair once it has more lights than it wants, or
// too few lights and UNDECIDED neighbours left to reach its number.
bool clue_broken(std::int32_t stride, const CellCode* cells, std::int32_t index) {
  const CellCode wanted = cells[index];
  const std::int32_t neighbours[4] = {index - stride, index + 1, index + stride, index - 1};
  std::int32_t lights = 0;
  std::int32_t undecided = 0;
  for (const std::int32_t n : neighbours) {
    if (cells[n] == LIGHT) ++lights;
    if (cells[n] == UNDECIDED) ++undecided;
  }
  return lights > wanted || lights + undecided < wanted;
}

bool light_sees_light(std::int32_t stride, const CellCode* cells, std::int32_t index) {
  const std::int32_t steps[4] = {-stride, 1, stride, -1};
  for (const std::int32_t step : steps)
    for (std::int32_t i = index + step; cells[i] > WALL; i += step)
      if (cells[i] == LIGHT) return true;
  return false;
}

// Only a light already on a ray, or one still to come from an UNDECIDED
// cell there, can ever light a NO_LIGHT cell.
bool no_light_unreachable(std::int32_t stride, const CellCode* cells, std::int32_t index) {
  const std::int32_t steps[4] = {-stride, 1, stride, -1};
  for (const std::int32_t step : steps)
    for (std::int32_t i = index + step; cells[i] > WALL; i += step)
      if (cells[i] == LIGHT || cells[i] == UNDECIDED) return false;
  return true;
}

}  // namespace

std::int32_t has_contradiction(std::int32_t width, std::int32_t height, std::int32_t stride,
                               const CellCode* cells) {
  for (std::int32_t r = 1; r <= height; ++r) {
    for (std::int32_t c = 1; c <= width; ++c) {
      const std::int32_t index = r * stride + c;
      const CellCode code = cells[index];
      if (code <= CLUE_4) {
        if (clue_broken(stride, cells, index)) return 1;
      } else if (code == LIGHT) {
        if (light_sees_light(stride, cells, index)) return 1;
      } else if (code == NO_LIGHT) {
        if (no_light_unreachable(stride, cells, index)) return 1;
      }
    }
  }
  return 0;
}

}  // namespace akari
