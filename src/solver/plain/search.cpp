#include "solver/plain/search.h"

#include <cstdlib>
#include <cstring>

#include "board/board_memory.h"
#include "solver/counters.h"
#include "solver/plain/contradiction.h"
#include "solver/plain/rules.h"

namespace akari {

namespace {

// One level of the depth-first search. The levels live in one heap array
// rather than on the machine stack, because the search may nest once per
// UNDECIDED cell of the board it is given.
struct Level {
  const CellCode* board;  // the level's board, never written
  CellCode* scratch;      // where each branch is tried; the next level's board
  std::int32_t branch_cell;
  bool trying_no_light;  // false while the light branch is being searched
};

// What the opening steps of a level decided.
enum class Opening { kFailed, kSolved, kBranching, kOutOfMemory };

// Takes the level's scratch board, checks the board, accepts it when nothing
// is left unlit, or else picks the first UNDECIDED cell to branch on. On
// kFailed and kSolved the scratch board is released again.
Opening open_level(std::int32_t width, std::int32_t height, std::int32_t stride,
                   const CellCode* board, CellCode* result, std::int32_t byte_size, Level& level) {
  CellCode* scratch = allocate_board(byte_size);
  if (scratch == nullptr) return Opening::kOutOfMemory;
  if (has_contradiction(width, height, stride, board) == 1) {
    release_board(scratch);
    return Opening::kFailed;
  }
  std::int32_t unlit = 0;
  for (std::int32_t r = 1; r <= height && unlit == 0; ++r)
    for (std::int32_t c = 1; c <= width && unlit == 0; ++c)
      if (board[r * stride + c] >= NO_LIGHT) unlit = r * stride + c;
  if (unlit == 0) {
    std::memcpy(result, board, static_cast<std::size_t>(byte_size));
    release_board(scratch);
    return Opening::kSolved;
  }
  // From the first cell again: a NO_LIGHT cell may come before the first
  // UNDECIDED one.
  std::int32_t branch_cell = 0;
  for (std::int32_t r = 1; r <= height && branch_cell == 0; ++r)
    for (std::int32_t c = 1; c <= width && branch_cell == 0; ++c)
      if (board[r * stride + c] == UNDECIDED) branch_cell = r * stride + c;
  if (branch_cell == 0) {
    release_board(scratch);
    return Opening::kFailed;
  }
  level = {board, scratch, branch_cell, false};
  return Opening::kBranching;
}

// Prepares the level's scratch board for one of its two guesses. Each guess
// starts from a fresh copy, so nothing of the other branch has to be undone.
void prepare_branch(std::int32_t width, std::int32_t height, std::int32_t stride,
                    std::int32_t byte_size, const Level& level) {
  std::memcpy(level.scratch, level.board, static_cast<std::size_t>(byte_size));
  if (level.trying_no_light)
    level.scratch[level.branch_cell] = NO_LIGHT;
  else
    place_light(stride, level.scratch, level.branch_cell);
  search_rule_sweep(width, height, stride, level.scratch);
}

}  // namespace

Outcome plain_search_solution(std::int32_t width, std::int32_t height, std::int32_t stride,
                              const CellCode* cells, CellCode* result, std::int32_t byte_size) {
  // Each deeper level has at least one UNDECIDED cell fewer, and a level
  // branches only while it has one, so undecided + 1 levels are enough.
  std::size_t undecided = 0;
  for (std::int32_t r = 1; r <= height; ++r)
    for (std::int32_t c = 1; c <= width; ++c)
      if (cells[r * stride + c] == UNDECIDED) ++undecided;
  auto* levels = static_cast<Level*>(allocate_block((undecided + 1) * sizeof(Level)));
  if (levels == nullptr) return Outcome::kOutOfMemory;

  std::size_t depth = 0;  // levels that are waiting for a deeper one
  const CellCode* board = cells;
  for (;;) {
    // Open a level on `board`; it either ends at once or branches deeper.
    Outcome found = Outcome::kNoSolution;
    counters::search_node(static_cast<std::int64_t>(depth) + 1);
    switch (open_level(width, height, stride, board, result, byte_size, levels[depth])) {
      case Opening::kBranching:
        prepare_branch(width, height, stride, byte_size, levels[depth]);
        board = levels[depth].scratch;
        ++depth;
        continue;
      case Opening::kSolved:
        found = Outcome::kSolved;
        break;
      case Opening::kFailed:
        break;
      case Opening::kOutOfMemory:
        // Not a dead end: nothing is known, so the search stops here.
        for (std::size_t d = 0; d < depth; ++d) release_board(levels[d].scratch);
        release_block(levels);
        return Outcome::kOutOfMemory;
    }
    // Hand `found` back up: a level whose light branch failed tries NO_LIGHT;
    // every other level ends with what its deeper level found.
    for (;;) {
      if (depth == 0) {
        release_block(levels);
        return found;
      }
      Level& waiting = levels[depth - 1];
      if (found == Outcome::kNoSolution && !waiting.trying_no_light) {
        waiting.trying_no_light = true;
        prepare_branch(width, height, stride, byte_size, waiting);
        board = waiting.scratch;
        break;
      }
      release_board(waiting.scratch);
      --depth;
    }
  }
}

}  // namespace akari
