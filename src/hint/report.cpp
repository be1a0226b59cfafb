#include "hint/report.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "explain/explain.h"
#include "explain/report.h"
#include "hint/position.h"
#include "render/render.h"

namespace akari::hint {

namespace {

// Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on a
// literal plus a temporary string.
void append_pair(std::string& out, Cell c) {
  out += '[';
  out += std::to_string(c.row);
  out += ',';
  out += std::to_string(c.column);
  out += ']';
}

std::string cell_list(const std::vector<Cell>& cells) {
  std::string out = "[";
  for (std::size_t k = 0; k < cells.size(); ++k) {
    if (k > 0) out += ',';
    append_pair(out, cells[k]);
  }
  out += ']';
  return out;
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
  std::string out = a.completable ? "Completable: yes" : "Completable: no";
  out += "; the puzzle is not unique: it has several solutions";
  if (!a.completable && !options.mistakes)
    out += " (--mistakes lists the marks no solution shares)";
  out += '\n';
  return out;
}

std::string next_line(const Assessment& a) {
  switch (a.status) {
    case Status::kSolved:
      return "Next: solved\n";
    case Status::kInProgress:
      return a.next ? "Next: " + a.next->text + "\n" : "Next: none; " + a.end + "\n";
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

std::string step_json(const ExplainedStep& step) {
  // Back to the explainer's own step, so that its one JSON writer writes it.
  explain::Step s;
  for (int k = 0; k <= static_cast<int>(explain::Rule::kGuess); ++k)
    if (step.rule == explain::rule_name(static_cast<explain::Rule>(k)))
      s.rule = static_cast<explain::Rule>(k);
  s.tier = static_cast<explain::Tier>(step.tier);
  for (const Place& p : step.lights) s.cells.push_back({{p.row, p.column}, true});
  for (const Place& p : step.none) s.cells.push_back({{p.row, p.column}, false});
  std::sort(s.cells.begin(), s.cells.end(),
            [](const explain::Settled& x, const explain::Settled& y) {
              return std::pair(x.cell.row, x.cell.column) < std::pair(y.cell.row, y.cell.column);
            });
  for (const Place& p : step.because) s.because.push_back({p.row, p.column});
  return explain::step_json(s);
}

std::string text_report(const Puzzle& position, const Assessment& a, const ReportOptions& options) {
  const std::int32_t stride = position.width + 2;
  const auto index = [stride](Cell c) { return c.row * stride + c.column; };
  RenderOptions render;
  for (const Broken& b : a.broken)
    for (const Cell& c : b.cells) render.broken.push_back(index(c));
  if (a.next) {
    for (const Place& p : a.next->lights) render.step.push_back(index({p.row, p.column}));
    for (const Place& p : a.next->none) render.step.push_back(index({p.row, p.column}));
    for (const Place& p : a.next->because) render.because.push_back(index({p.row, p.column}));
  }
  std::string out = render_text(position.width, position.height, drawn(position), render);
  out += "(* light, . lit, x no light and unlit; ! a broken rule, > the next step, = its reason)\n";
  out += std::string("Status: ") + status_name(a.status) + "\n";
  if (a.broken.empty()) {
    out += "Broken rules: none\n";
  } else {
    out += "Broken rules: ";
    out += std::to_string(a.broken.size());
    out += '\n';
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
      out += std::to_string(k + 1) + ". " + a.steps[k].text + '\n';
    out += "End: " + a.end + "\n";
  }
  return out;
}

std::string json_report(const Assessment& a, bool steps) {
  std::string out = std::string("{\"status\":\"") + status_name(a.status) + "\",\"broken\":[";
  for (std::size_t k = 0; k < a.broken.size(); ++k) {
    out += k > 0 ? ",{\"rule\":\"" : "{\"rule\":\"";
    out += rule_name(a.broken[k].rule);
    out += "\",\"cells\":";
    out += cell_list(a.broken[k].cells);
    out += '}';
  }
  out += std::string("],\"solutions\":\"") + solutions_name(a.solutions) + "\"";
  out += std::string(",\"completable\":") + (a.completable ? "true" : "false");
  out += ",\"mistakes\":";
  out += cell_list(a.mistakes);
  out += ",\"next\":";
  out += a.next ? step_json(*a.next) : std::string("null");
  if (steps) {
    out += ",\"steps\":[";
    for (std::size_t k = 0; k < a.steps.size(); ++k) {
      if (k > 0) out += ',';
      out += step_json(a.steps[k]);
    }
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
