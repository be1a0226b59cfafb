#include "check/report.h"

#include <cstdio>
#include <vector>

#include "explain/report.h"
#include "render/render.h"

namespace akari::check {

namespace {

std::size_t idx(std::int32_t i) { return static_cast<std::size_t>(i); }

std::int64_t shown_count(const Report& r) {
  return r.count.solutions > r.cap ? r.cap : r.count.solutions;
}

bool exact(const Report& r) { return r.count.solutions <= r.cap; }

std::int64_t undetermined_total(const Report& r) {
  std::int64_t n = 0;
  for (const bool u : r.undetermined) n += u ? 1 : 0;
  return n;
}

std::string json_string(const std::string& s) {
  std::string out = "\"";
  for (const char ch : s) {
    const auto u = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (u < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", u);
      out += buffer;
    } else {
      out += ch;  // bytes from 0x80 pass as they are
    }
  }
  return out + "\"";
}

// "[[r,c],[r,c]]" over the puzzle cells where `pick` holds, from 1.
template <class Pick>
std::string cell_list(const FramedBoard& p, Pick pick) {
  std::string out = "[";
  bool first = true;
  for (std::int32_t r = 1; r <= p.height; ++r)
    for (std::int32_t c = 1; c <= p.width; ++c) {
      if (!pick(p.at(r, c))) continue;
      if (!first) out += ',';
      first = false;
      out += '[' + std::to_string(r) + ',' + std::to_string(c) + ']';
    }
  return out + "]";
}

}  // namespace

std::string draw_grid(const FramedBoard& p, const Report& r) {
  std::vector<CellCode> board = p.cells;
  RenderOptions options;
  for (std::int32_t row = 1; row <= p.height; ++row)
    for (std::int32_t col = 1; col <= p.width; ++col) {
      const std::int32_t i = p.at(row, col);
      if (!p.is_open(i) || r.count.solutions == 0) continue;
      if (!r.undetermined.empty() && r.undetermined[idx(i)]) {
        options.undetermined.push_back(i);
        board[idx(i)] = LIT;  // shown as ?
      } else {
        board[idx(i)] = r.count.greatest[idx(i)] ? LIGHT : LIT;
      }
    }
  return render_text(p.width, p.height, board, options);
}

std::string text_report(const FramedBoard& p, const Report& r, const ReportOptions& options) {
  std::string out = "Solutions: ";
  const std::int64_t n = r.count.solutions;
  if (n == 0) {
    out += "none\n";
  } else if (n == 1) {
    out += "exactly one\n";
  } else if (exact(r)) {
    out += std::to_string(n) + "\n";
  } else {
    out += "more than " + std::to_string(r.cap) + "\n";
  }

  out += "Level: ";
  out += level_name(r.level);
  switch (r.level) {
    case Level::kRules:
      out += n == 1 ? " (the local rules alone solve it)\n"
                    : " (the local rules alone show that it has no solution)\n";
      break;
    case Level::kLookahead:
      out += n == 1 ? " (the rules with a one-cell lookahead solve it)\n"
                    : " (the rules with a one-cell lookahead show that it has no solution)\n";
      break;
    case Level::kSearch:
      out += " (" + std::to_string(r.count.decisions) +
             (r.count.decisions == 1 ? " search node)\n" : " search nodes)\n");
      break;
  }

  const explain::Walkthrough& w = r.walkthrough;
  // A walkthrough that does not solve the puzzle tells the tier of its steps
  // so far.
  if (w.outcome == explain::Outcome::kSolved || !w.steps.empty()) {
    out += "Tier: " + explain::difficulty_text(w.difficulty);
    out += w.outcome == explain::Outcome::kSolved ? "\n" : ", then reasoning stops\n";
  } else {
    out += "Tier: none (reasoning stops at once)\n";
  }

  if (n == 1) {
    out += "Solution (* light, . no light):\n" + draw_grid(p, r);
  } else if (n >= 2) {
    out += "Undetermined cells: " + std::to_string(undetermined_total(r)) +
           " (? differs between solutions; *, . the same in all)\n" + draw_grid(p, r);
  }
  if (options.steps) out += "Steps:\n" + explain::walkthrough_text(w, p.width, p.cells);
  return out;
}

std::string json_report(const std::string& name, const FramedBoard& p, const Report& r,
                        const ReportOptions& options) {
  std::string out = "{\"file\":" + json_string(name);
  out += ",\"width\":" + std::to_string(p.width) + ",\"height\":" + std::to_string(p.height);
  out += ",\"solutions\":" + std::to_string(shown_count(r));
  out += std::string(",\"exact\":") + (exact(r) ? "true" : "false");
  out += ",\"undetermined\":" + cell_list(p, [&](std::int32_t i) {
           return !r.undetermined.empty() && r.undetermined[idx(i)];
         });
  out += std::string(",\"level\":\"") + level_name(r.level) + "\"";
  out += ",\"search_nodes\":" + std::to_string(r.count.decisions);
  out += ",\"lights\":";
  if (r.count.solutions == 1) {
    out += cell_list(p, [&](std::int32_t i) { return p.is_open(i) && r.count.greatest[idx(i)]; });
  } else {
    out += "null";
  }
  out += ",\"difficulty\":" + explain::difficulty_json(r.walkthrough.difficulty);
  if (options.steps) {
    out += ",\"steps\":" + explain::steps_json(r.walkthrough);
    out += ",\"end\":" + explain::ending_json(r.walkthrough);
  }
  return out + "}\n";
}

int exit_status(const Report& r) {
  if (r.count.solutions == 0) return 4;
  return r.count.solutions == 1 ? 0 : 3;
}

}  // namespace akari::check
