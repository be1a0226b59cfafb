#include "explain/report.h"

#include <cstddef>

namespace akari::explain {

namespace {

void append_cell(std::string& out, Cell cell) {
  out += '[';
  out += std::to_string(cell.row);
  out += ',';
  out += std::to_string(cell.column);
  out += ']';
}

std::string cell_list(const std::vector<Cell>& cells) {
  std::string out = "[";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += ',';
    append_cell(out, cells[i]);
  }
  return out + "]";
}

}  // namespace

std::string step_line(std::int64_t number, const Step& step, std::int32_t width,
                      const std::vector<CellCode>& position) {
  std::string out = std::to_string(number);
  out += ". ";
  out += step_text(step, width, position);
  out += '\n';
  return out;
}

std::string ending_text(const Walkthrough& w, std::int32_t width,
                        const std::vector<CellCode>& position) {
  switch (w.outcome) {
    case Outcome::kSolved:
      return "solved";
    case Outcome::kNoSolution:
      return "no solution: " + conflict_text(w.conflict, width, position);
    case Outcome::kSeveralSolutions:
      return "several solutions: reasoning stops, as " + cell_name(w.undetermined) +
             " has a light in one solution and none in another";
    case Outcome::kStuck:
      return "stuck: no step of the tiers allowed applies";
    case Outcome::kStepLimit:
      return "step limit reached";
    case Outcome::kOutOfMemory:
      break;
  }
  return "out of memory";
}

std::string walkthrough_text(const Walkthrough& w, std::int32_t width,
                             const std::vector<CellCode>& position) {
  std::string out;
  std::int64_t number = 0;
  for (const Step& step : w.steps) out += step_line(++number, step, width, position);
  out += "End: ";
  out += ending_text(w, width, position);
  out += '\n';
  return out;
}

std::string step_json(const Step& step) {
  std::string out = "{\"rule\":\"";
  out += rule_name(step.rule);
  out += "\",\"tier\":";
  out += std::to_string(static_cast<std::int32_t>(step.tier));
  out += ",\"cells\":[";
  for (std::size_t i = 0; i < step.cells.size(); ++i) {
    const Settled& s = step.cells[i];
    if (i > 0) out += ',';
    out += '[';
    out += std::to_string(s.cell.row);
    out += ',';
    out += std::to_string(s.cell.column);
    out += s.light ? ",\"light\"]" : ",\"none\"]";
  }
  out += "],\"because\":";
  out += cell_list(step.because);
  out += '}';
  return out;
}

std::string steps_json(const Walkthrough& w) {
  std::string out = "[";
  for (std::size_t i = 0; i < w.steps.size(); ++i) {
    if (i > 0) out += ',';
    out += step_json(w.steps[i]);
  }
  return out + "]";
}

std::string ending_json(const Walkthrough& w) {
  std::string out = "{\"outcome\":\"";
  out += outcome_name(w.outcome);
  out += '"';
  std::vector<Cell> cells;
  if (w.outcome == Outcome::kNoSolution) {
    out += ",\"fault\":\"";
    out += fault_name(w.conflict.fault);
    out += '"';
    cells = w.conflict.subject;
  } else if (w.outcome == Outcome::kSeveralSolutions) {
    cells.push_back(w.undetermined);
  }
  out += ",\"cells\":";
  out += cell_list(cells);
  return out + "}";
}

std::string difficulty_json(const Difficulty& d) {
  std::string out = "{\"tier\":";
  out += std::to_string(d.tier);
  out += ",\"steps_per_tier\":[";
  for (std::size_t i = 0; i < d.steps_per_tier.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(d.steps_per_tier[i]);
  }
  return out + "]}";
}

std::string difficulty_text(const Difficulty& d) {
  std::int64_t total = 0;
  for (const std::int64_t n : d.steps_per_tier) total += n;
  if (total == 0) return "none (no steps)";
  std::string out = tier_name(static_cast<Tier>(d.tier));
  out += " (";
  out += std::to_string(total);
  out += total == 1 ? " step: " : " steps: ";
  bool first = true;
  for (std::size_t i = 0; i < d.steps_per_tier.size(); ++i) {
    if (d.steps_per_tier[i] == 0) continue;
    if (!first) out += ", ";
    first = false;
    out += std::to_string(d.steps_per_tier[i]);
    out += ' ';
    out += tier_name(static_cast<Tier>(i + 1));
  }
  return out + ")";
}

}  // namespace akari::explain
