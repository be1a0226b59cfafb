#include "solver/plain/rules.h"

#include <initializer_list>

namespace akari {

namespace {

// The four neighbours of a numbered wall, in the order every rule reads them.
struct Neighbours {
  std::int32_t up, right, down, left;
};

// The wall already has all the lights it wants (or more; the contradiction
// check reports that), so no other neighbour may hold one.
std::int32_t saturated(CellCode* cells, const Neighbours& n) {
  std::int32_t changed = 0;
  if (mark_no_light(cells[n.up])) changed = 1;
  if (mark_no_light(cells[n.right])) changed = 1;
  if (mark_no_light(cells[n.down])) changed = 1;
  if (mark_no_light(cells[n.left])) changed = 1;
  return changed;
}

// Every UNDECIDED neighbour is needed. Two neighbours of one wall never see
// each other, but each is still tested as it stands.
std::int32_t fill(std::int32_t stride, CellCode* cells, const Neighbours& n) {
  std::int32_t changed = 0;
  for (const std::int32_t i : {n.up, n.right, n.down, n.left}) {
    if (cells[i] == UNDECIDED) {
      place_light(stride, cells, i);
      changed = 1;
    }
  }
  return changed;
}

// All but one UNDECIDED neighbour get a light, so of two UNDECIDED neighbours
// round a corner at least one does, and it lights the diagonal cell between
// them: no light may stand there.
std::int32_t one_spare(std::int32_t stride, CellCode* cells, std::int32_t index,
                       const Neighbours& n) {
  struct Corner {
    std::int32_t a, b, diagonal;
  };
  const Corner corners[4] = {
      {n.up, n.left, index - stride - 1},
      {n.up, n.right, index - stride + 1},
      {n.down, n.left, index + stride - 1},
      {n.down, n.right, index + stride + 1},
  };
  std::int32_t changed = 0;
  for (const Corner& k : corners)
    if (cells[k.a] == UNDECIDED && cells[k.b] == UNDECIDED && mark_no_light(cells[k.diagonal]))
      changed = 1;
  return changed;
}

// The wall lacks exactly one light. When both neighbours it shares with a
// diagonal cell D are UNDECIDED, at most one of them gets a light, and if the
// wall's other neighbours are decided, exactly one does; a numbered D then
// constrains its far side.
std::int32_t diagonal_pair(std::int32_t stride, CellCode* cells, std::int32_t index) {
  // (row, column) steps towards D: up-right, down-right, down-left, up-left.
  const std::int32_t diagonals[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  std::int32_t changed = 0;
  for (const auto& d : diagonals) {
    const std::int32_t vertical = d[0] * stride;
    const std::int32_t horizontal = d[1];
    const std::int32_t shared_v = index + vertical;
    const std::int32_t shared_h = index + horizontal;
    // A diagonal in the frame has a shared neighbour in the frame too, so it
    // ends here and nothing two steps away is read.
    if (cells[shared_v] != UNDECIDED || cells[shared_h] != UNDECIDED) continue;
    const std::int32_t other_v = index - vertical;
    const std::int32_t other_h = index - horizontal;
    const std::int32_t diagonal = index + vertical + horizontal;
    const std::int32_t far_row = index + 2 * vertical + horizontal;
    const std::int32_t far_column = index + vertical + 2 * horizontal;
    const std::int32_t beyond = index + 2 * vertical + 2 * horizontal;
    switch (cells[diagonal]) {
      case CLUE_1:
        // D's one light is one of the shared pair, so its far side is dark.
        if (cells[other_v] != UNDECIDED && cells[other_h] != UNDECIDED) {
          if (mark_no_light(cells[far_row])) changed = 1;
          if (mark_no_light(cells[far_column])) changed = 1;
        }
        break;
      case CLUE_2:
        // At least one far neighbour of D holds a light, and either one
        // lights the cell beyond D.
        if (mark_no_light(cells[beyond])) changed = 1;
        break;
      case CLUE_3:
        // D needs both far neighbours and one of the shared pair, which is
        // then the wall's last light.
        if (mark_no_light(cells[other_v])) changed = 1;
        if (mark_no_light(cells[other_h])) changed = 1;
        if (cells[far_row] == UNDECIDED) {
          place_light(stride, cells, far_row);
          changed = 1;
        }
        if (cells[far_column] == UNDECIDED) {
          place_light(stride, cells, far_column);
          changed = 1;
        }
        break;
      default:
        break;
    }
  }
  return changed;
}

// An unlit cell that only one UNDECIDED cell can still light (itself
// included) needs a light there. All four rays are walked in full.
std::int32_t single_source(std::int32_t stride, CellCode* cells, std::int32_t index) {
  std::int32_t count = 0;
  std::int32_t candidate = index;
  if (cells[index] == UNDECIDED) count = 1;
  for (const std::int32_t step : {-stride, 1, stride, -1}) {
    for (std::int32_t i = index + step; cells[i] > WALL; i += step) {
      if (cells[i] == UNDECIDED) {
        ++count;
        candidate = i;
      }
    }
  }
  if (count != 1) return 0;
  place_light(stride, cells, candidate);
  return 1;
}

// Both sweeps: they differ only in which unlit cells get single_source.
std::int32_t sweep(std::int32_t width, std::int32_t height, std::int32_t stride, CellCode* cells,
                   CellCode single_source_from) {
  std::int32_t changed = 0;
  for (std::int32_t r = 1; r <= height; ++r) {
    for (std::int32_t c = 1; c <= width; ++c) {
      const std::int32_t index = r * stride + c;
      const CellCode code = cells[index];
      if (code <= CLUE_4 && apply_clue_rules(stride, cells, index) == 1) changed = 1;
      if (code >= single_source_from && single_source(stride, cells, index) == 1) changed = 1;
    }
  }
  return changed;
}

}  // namespace

// apply_clue_rules on the numbered wall at `index`: everything it reads lies
// within two rows and two columns of the wall, and so does every cell it
// changes itself (the walks of its lights go further).
std::int32_t apply_clue_rules(std::int32_t stride, CellCode* cells, std::int32_t index) {
  const CellCode wanted = cells[index];
  const Neighbours n{index - stride, index + 1, index + stride, index - 1};
  // Counted once: the rules below act on the wall as it was found.
  std::int32_t lights = 0;
  std::int32_t undecided = 0;
  for (const std::int32_t i : {n.up, n.right, n.down, n.left}) {
    if (cells[i] == LIGHT) ++lights;
    if (cells[i] == UNDECIDED) ++undecided;
  }
  std::int32_t changed = 0;
  if (lights >= wanted) {
    changed = saturated(cells, n);
  } else if (lights + undecided == wanted) {
    changed = fill(stride, cells, n);
  } else if (lights + undecided == wanted + 1) {
    changed = one_spare(stride, cells, index, n);
  }
  if (wanted - lights == 1 && diagonal_pair(stride, cells, index) == 1) changed = 1;
  return changed;
}

std::int32_t rule_sweep(std::int32_t width, std::int32_t height, std::int32_t stride,
                        CellCode* cells) {
  return sweep(width, height, stride, cells, NO_LIGHT);
}

void search_rule_sweep(std::int32_t width, std::int32_t height, std::int32_t stride,
                       CellCode* cells) {
  sweep(width, height, stride, cells, UNDECIDED);
}

}  // namespace akari
