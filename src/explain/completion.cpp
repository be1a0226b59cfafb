#include "explain/completion.h"

#include "solver/search.h"

namespace akari::explain::detail {

Completion complete(std::int32_t width, std::int32_t height, const std::vector<CellCode>& board,
                    std::vector<CellCode>& solution) {
  solution.assign(board.size(), WALL);
  const auto bytes = static_cast<std::int32_t>(board.size() * sizeof(CellCode));
  switch (search_solution(width, height, width + 2, board.data(), solution.data(), bytes)) {
    case kSearchSolved:
      return Completion::kFound;
    case kSearchNoSolution:
      return Completion::kNone;
    default:
      return Completion::kOutOfMemory;
  }
}

}  // namespace akari::explain::detail
