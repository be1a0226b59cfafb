// The four numbered-wall rules, written once for every way of writing to a
// board. `Writes` supplies the two changes a rule can make:
//   void light(stride, cells, index);  // place_light on an UNDECIDED cell
//   bool no_light(cells, index);       // mark_no_light; reports a write
// The plain rules (rules.cpp) pass them straight to place_light and
// mark_no_light; the trial sweep's propagation also notes each changed cell.
// The board travels as arguments rather than inside `Writes`, so that the
// plain writes need no state (with it, the wall rules took 13% more
// instructions than written out for the plain board alone).
#pragma once

#include <cstdint>
#include <initializer_list>

#include "board/board.h"

namespace akari::clue_rules {

// The four neighbours of a numbered wall, in the order every rule reads them.
struct Neighbours {
  std::int32_t up, right, down, left;
};

// The wall already has all the lights it wants (or more; the contradiction
// check reports that), so no other neighbour may hold one.
template <class Writes>
std::int32_t saturated(Writes& w, CellCode* cells, const Neighbours& n) {
  std::int32_t changed = 0;
  if (w.no_light(cells, n.up)) changed = 1;
  if (w.no_light(cells, n.right)) changed = 1;
  if (w.no_light(cells, n.down)) changed = 1;
  if (w.no_light(cells, n.left)) changed = 1;
  return changed;
}

// Every UNDECIDED neighbour is needed. Two neighbours of one wall never see
// each other, but each is still tested as it stands.
template <class Writes>
std::int32_t fill(Writes& w, std::int32_t stride, CellCode* cells, const Neighbours& n) {
  std::int32_t changed = 0;
  for (const std::int32_t i : {n.up, n.right, n.down, n.left}) {
    if (cells[i] == UNDECIDED) {
      w.light(stride, cells, i);
      changed = 1;
    }
  }
  return changed;
}

// All but one UNDECIDED neighbour get a light, so of two UNDECIDED neighbours
// round a corner at least one does, and it lights the diagonal cell between
// them: no light may stand there.
template <class Writes>
std::int32_t one_spare(Writes& w, std::int32_t stride, CellCode* cells,
                       std::int32_t index, const Neighbours& n) {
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
    if (cells[k.a] == UNDECIDED && cells[k.b] == UNDECIDED && w.no_light(cells, k.diagonal))
      changed = 1;
  return changed;
}

// The wall lacks exactly one light. When both neighbours it shares with a
// diagonal cell D are UNDECIDED, at most one of them gets a light, and if the
// wall's other neighbours are decided, exactly one does; a numbered D then
// constrains its far side.
template <class Writes>
std::int32_t diagonal_pair(Writes& w, std::int32_t stride, CellCode* cells,
                           std::int32_t index) {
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
          if (w.no_light(cells, far_row)) changed = 1;
          if (w.no_light(cells, far_column)) changed = 1;
        }
        break;
      case CLUE_2:
        // At least one far neighbour of D holds a light, and either one
        // lights the cell beyond D.
        if (w.no_light(cells, beyond)) changed = 1;
        break;
      case CLUE_3:
        // D needs both far neighbours and one of the shared pair, which is
        // then the wall's last light.
        if (w.no_light(cells, other_v)) changed = 1;
        if (w.no_light(cells, other_h)) changed = 1;
        if (cells[far_row] == UNDECIDED) {
          w.light(stride, cells, far_row);
          changed = 1;
        }
        if (cells[far_column] == UNDECIDED) {
          w.light(stride, cells, far_column);
          changed = 1;
        }
        break;
      default:
        break;
    }
  }
  return changed;
}

// apply_clue_rules on the numbered wall at `index`: everything it reads lies
// within two rows and two columns of the wall, and so does every cell it
// changes itself (the walks of its lights go further).
template <class Writes>
std::int32_t apply(Writes& w, std::int32_t stride, CellCode* cells,
                   std::int32_t index) {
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
    changed = saturated(w, cells, n);
  } else if (lights + undecided == wanted) {
    changed = fill(w, stride, cells, n);
  } else if (lights + undecided == wanted + 1) {
    changed = one_spare(w, stride, cells, index, n);
  }
  if (wanted - lights == 1 && diagonal_pair(w, stride, cells, index) == 1) changed = 1;
  return changed;
}

}  // namespace akari::clue_rules
