#include "explain/completion.h"

#include "solver/search.h"

namespace akari::explain::detail {

Completion complete(std::int32_t width, std::int32_t height, const std::vector<CellCode>& board,
                    std::vector<CellCode>& solution) {
  solution.assign(board.size(), WALL);
  const auto bytes = static_cast<std::int32_t>(board.size() * sizeof(CellCode));
  // The search never changes the board it is given.
  const Board view{width, height, width + 2, const_cast<CellCode*>(board.data()), bytes};
  switch (search_solution(view, solution.data())) {
    case Outcome::kSolved:
      return Completion::kFound;
    case Outcome::kNoSolution:
      return Completion::kNone;
    case Outcome::kOutOfMemory:
      break;
  }
  return Completion::kOutOfMemory;
}

}  // namespace akari::explain::detail
