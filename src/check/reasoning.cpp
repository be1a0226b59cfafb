#include "check/analysis.h"
#include "solver/deduce.h"
#include "solver/plain/contradiction.h"
#include "solver/plain/rules.h"

namespace akari::check {

namespace {

std::size_t idx(std::int32_t i) { return static_cast<std::size_t>(i); }

Outcome judge(const FramedBoard& p, const std::vector<CellCode>& board) {
  if (has_contradiction(p.width, p.height, p.stride, board.data()) != 0)
    return Outcome::kContradiction;
  for (std::int32_t r = 1; r <= p.height; ++r)
    for (std::int32_t c = 1; c <= p.width; ++c)
      if (board[idx(p.at(r, c))] == UNDECIDED) return Outcome::kStuck;
  return solves(p, board) ? Outcome::kSolved : Outcome::kStuck;
}

}  // namespace

const char* level_name(Level level) {
  switch (level) {
    case Level::kRules:
      return "rules";
    case Level::kLookahead:
      return "lookahead";
    case Level::kSearch:
      return "search";
  }
  return "search";
}

bool solves(const FramedBoard& p, const std::vector<CellCode>& board) {
  const std::int32_t s = p.stride;
  for (std::size_t i = 0; i < p.cells.size(); ++i) {
    if (p.cells[i] <= WALL ? board[i] != p.cells[i] : board[i] != LIGHT && board[i] != LIT)
      return false;
  }
  for (std::int32_t r = 1; r <= p.height; ++r)
    for (std::int32_t c = 1; c <= p.width; ++c) {
      const std::int32_t i = p.at(r, c);
      if (p.cells[idx(i)] <= CLUE_4) {
        int lights = 0;
        for (const std::int32_t n : {i - s, i + 1, i + s, i - 1})
          if (board[idx(n)] == LIGHT) ++lights;
        if (lights != p.cells[idx(i)]) return false;
        continue;
      }
      if (!p.is_open(i)) continue;
      bool lit = board[idx(i)] == LIGHT;
      for (const std::int32_t step : {-s, 1, s, -1})
        for (std::int32_t j = i + step; p.is_open(j); j += step) {
          if (board[idx(j)] != LIGHT) continue;
          if (board[idx(i)] == LIGHT) return false;
          lit = true;
        }
      if (!lit) return false;
    }
  return true;
}

Outcome sweep_rules(const FramedBoard& p, std::vector<CellCode>& board) {
  while (rule_sweep(p.width, p.height, p.stride, board.data()) != 0) {
  }
  return judge(p, board);
}

Outcome sweep_lookahead(const FramedBoard& p, std::vector<CellCode>& board) {
  Board settled{p.width, p.height, p.stride, board.data(), p.byte_size()};
  deduce(settled, false);
  return judge(p, board);
}

Level reasoning_level(const FramedBoard& p) {
  std::vector<CellCode> board = p.cells;
  if (sweep_rules(p, board) != Outcome::kStuck) return Level::kRules;
  if (sweep_lookahead(p, board) != Outcome::kStuck) return Level::kLookahead;
  return Level::kSearch;
}

}  // namespace akari::check
