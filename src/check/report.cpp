#include "check/report.h"

#include <cstdio>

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
  std::string out;
  for (std::int32_t row = 1; row <= p.height; ++row) {
    for (std::int32_t col = 1; col <= p.width; ++col) {
      const std::int32_t i = p.at(row, col);
      const CellCode code = p.cells[idx(i)];
      char ch = '.';
      if (code <= CLUE_4) {
        ch = static_cast<char>('0' + code);
      } else if (code == WALL) {
        ch = '#';
      } else if (r.count.solutions == 0) {
        ch = '.';
      } else if (!r.undetermined.empty() && r.undetermined[idx(i)]) {
        ch = '?';
      } else if (r.count.greatest[idx(i)]) {
        ch = '*';
      }
      if (col > 1) out += ' ';
      out += ch;
    }
    out += '\n';
  }
  return out;
}

std::string text_report(const FramedBoard& p, const Report& r) {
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

  if (n == 1) {
    out += "Solution (* light, . no light):\n" + draw_grid(p, r);
  } else if (n >= 2) {
    out += "Undetermined cells: " + std::to_string(undetermined_total(r)) +
           " (? differs between solutions; *, . the same in all)\n" + draw_grid(p, r);
  }
  return out;
}

std::string json_report(const std::string& name, const FramedBoard& p, const Report& r) {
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
  return out + "}\n";
}

int exit_status(const Report& r) {
  if (r.count.solutions == 0) return 4;
  return r.count.solutions == 1 ? 0 : 3;
}

}  // namespace akari::check
