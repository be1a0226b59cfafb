#include "hint/report.h"

#include <cstddef>
#include <vector>

#include "hint/position.h"
#include "render/render.h"

namespace akari::hint {

namespace {

std::string pair(Cell c) {
  return '[' + std::to_string(c.row) + ',' + std::to_string(c.column) + ']';
}

std::string cell_list(const std::vector<Cell>& cells) {
  std::string out = "[";
  for (std::size_t k = 0; k < cells.size(); ++k) out += (k > 0 ? "," : "") + pair(cells[k]);
  return out + "]";
}

std::string name(Cell c) {
  std::string out = "r";
  out += std::to_string(c.row);
  out += 'c';
  out += std::to_string(c.column);
  return out;
}

std::string names(const std::vector<Cell>& cells) {
  std::string out;
  for (const Cell& c : cells) {
    if (!out.empty()) out += ' ';
    out += name(c);
  }
  return out;
}

const char* solutions_name(Solutions s) {
  return s == Solutions::kNone ? "none" : s == Solutions::kOne ? "one" : "several";
}

// The position as the renderer draws it: lights, the cells in their sight
// lit, no-light marks elsewhere unlit.
std::vector<CellCode> drawn(const Puzzle& position) {
  std::vector<CellCode> board = position_board(position);
  const std::int32_t stride = position.width + 2;
  for (std::size_t i = 0; i < board.size(); ++i) {
    if (board[i] != LIGHT) continue;
    for (const std::int32_t step : {-stride, 1, stride, -1})
      for (auto k = static_cast<std::int32_t>(i) + step; board[static_cast<std::size_t>(k)] > WALL;
           k += step)
        if (board[static_cast<std::size_t>(k)] != LIGHT) board[static_cast<std::size_t>(k)] = LIT;
  }
  return board;
}

std::string completable_line(const Assessment& a, const ReportOptions& options) {
  switch (a.solutions) {
    case Solutions::kNone:
      return "Completable: no; the puzzle itself has no solution\n";
    case Solutions::kOne:
      if (a.completable) return "Completable: yes\n";
      return options.mistakes ? "Completable: no\n"
                              : "Completable: no (--mistakes lists the marks that differ from the "
                                "solution)\n";
    case Solutions::kSeveral:
      break;
  }
  return std::string("Completable: ") + (a.completable ? "yes" : "no") +
         "; the puzzle is not unique: it has several solutions\n";
}

std::string next_line(const Assessment& a) {
  switch (a.status) {
    case Status::kSolved:
      return "Next: solved\n";
    case Status::kInProgress:
      if (a.next) return "Next: " + a.next->text + "\n";
      return "Next: none; " + a.stopped + "\n";
    case Status::kBroken:
      return "Next: none; take back a mark of a broken rule first\n";
    case Status::kOffTrack:
      return "Next: none; take back the marks that no solution shares first\n";
    case Status::kUnsolvable:
      break;
  }
  return "Next: none\n";
}

}  // namespace

std::string step_json(const Step& step) {
  std::string out =
      "{\"rule\":\"" + step.rule + "\",\"tier\":" + std::to_string(step.tier) + ",\"cells\":[";
  for (std::size_t k = 0; k < step.cells.size(); ++k) {
    const Settled& s = step.cells[k];
    out += (k > 0 ? "," : "");
    out += '[' + std::to_string(s.cell.row) + ',' + std::to_string(s.cell.column) +
           (s.light ? ",\"light\"]" : ",\"none\"]");
  }
  return out + "],\"because\":" + cell_list(step.because) + "}";
}

std::string text_report(const Puzzle& position, const Assessment& a, const ReportOptions& options) {
  const std::int32_t stride = position.width + 2;
  const auto index = [stride](Cell c) { return c.row * stride + c.column; };
  RenderOptions render;
  for (const Broken& b : a.broken)
    for (const Cell& c : b.cells) render.broken.push_back(index(c));
  if (a.next) {
    for (const Settled& s : a.next->cells) render.step.push_back(index(s.cell));
    for (const Cell& c : a.next->because) render.because.push_back(index(c));
  }
  std::string out = render_text(position.width, position.height, drawn(position), render);
  out += "(* light, . lit, x no light and unlit; ! a broken rule, > the next step, = its reason)\n";
  out += std::string("Status: ") + status_name(a.status) + "\n";
  if (a.broken.empty()) {
    out += "Broken rules: none\n";
  } else {
    out += "Broken rules: " + std::to_string(a.broken.size()) + "\n";
    for (const Broken& b : a.broken)
      out += "  " + std::string(rule_name(b.rule)) + " " + names(b.cells) + ": " + b.text + "\n";
  }
  out += completable_line(a, options);
  if (options.mistakes && a.solutions != Solutions::kNone) {
    out += "Mistakes: " + (a.mistakes.empty() ? std::string("none") : names(a.mistakes));
    out += a.solutions == Solutions::kOne ? " (marks that differ from the solution)\n"
                                          : " (marks that no solution shares)\n";
  }
  out += next_line(a);
  if (options.steps && a.status == Status::kInProgress) {
    out += "Steps:\n";
    for (std::size_t k = 0; k < a.steps.size(); ++k)
      out += std::to_string(k + 1) + ". " + a.steps[k].text + "\n";
    if (!a.stopped.empty()) out += "Stops: " + a.stopped + "\n";
  }
  return out;
}

std::string json_report(const Assessment& a, bool steps) {
  std::string out = std::string("{\"status\":\"") + status_name(a.status) + "\",\"broken\":[";
  for (std::size_t k = 0; k < a.broken.size(); ++k)
    out += std::string(k > 0 ? "," : "") + "{\"rule\":\"" + rule_name(a.broken[k].rule) +
           "\",\"cells\":" + cell_list(a.broken[k].cells) + "}";
  out += std::string("],\"solutions\":\"") + solutions_name(a.solutions) + "\"";
  out += std::string(",\"completable\":") + (a.completable ? "true" : "false");
  out += ",\"mistakes\":" + cell_list(a.mistakes);
  out += ",\"next\":" + (a.next ? step_json(*a.next) : std::string("null"));
  if (steps) {
    out += ",\"steps\":[";
    for (std::size_t k = 0; k < a.steps.size(); ++k)
      out += (k > 0 ? "," : "") + step_json(a.steps[k]);
    out += "]";
  }
  return out + "}\n";
}

int exit_status(const Assessment& a) {
  switch (a.status) {
    case Status::kSolved:
    case Status::kInProgress:
      return 0;
    case Status::kBroken:
    case Status::kOffTrack:
      return 3;
    case Status::kUnsolvable:
      break;
  }
  return 4;
}

}  // namespace akari::hint
