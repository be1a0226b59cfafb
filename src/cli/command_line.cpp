#include "cli/command_line.h"

#include <algorithm>
#include <stdexcept>

namespace akari::cli {

namespace {

// Help lines stay within this many columns where the words allow.
constexpr std::size_t kWidth = 79;
// Joins two words that a line must not part ("default: 2"); a space once
// the lines are made.
constexpr char kNoBreak = '\x01';

std::string quoted(std::string_view value) {
  std::string out(1, '\'');
  out.append(value);
  out += '\'';
  return out;
}

// "none, 2 or 4"
std::string listed(std::span<const std::string_view> words) {
  std::string out;
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (k > 0) out += k + 1 == words.size() ? " or " : ", ";
    out += words[k];
  }
  return out;
}

// What a valid value of `option` looks like, for a usage error.
std::string wants(const Option& option) {
  switch (option.kind) {
    case Kind::kInteger:
      return "a whole number from " + std::to_string(option.min) + " to " +
             std::to_string(option.max);
    case Kind::kChoice:
      return listed(option.choices);
    case Kind::kText:
      return std::string(option.wants);
    case Kind::kFlag:
      break;
  }
  return {};
}

bool accepts(const Option& option, std::string_view value) {
  switch (option.kind) {
    case Kind::kInteger:
      return parse_whole(value, option.min, option.max).has_value();
    case Kind::kChoice:
      return std::find(option.choices.begin(), option.choices.end(), value) != option.choices.end();
    case Kind::kText:
      return option.valid == nullptr || option.valid(value);
    case Kind::kFlag:
      break;
  }
  return false;
}

// The left column of an option's help line: "--count N", "--symmetry none|2|4".
std::string left_column(const Option& option) {
  std::string out = "--" + std::string(option.name);
  if (option.kind == Kind::kChoice) {
    out += ' ';
    for (std::size_t k = 0; k < option.choices.size(); ++k) {
      if (k > 0) out += '|';
      out.append(option.choices[k]);
    }
  } else if (option.kind != Kind::kFlag) {
    out += ' ' + std::string(option.value);
  }
  return out;
}

// The help line with what the table adds: the range and the default.
std::string right_column(const Option& option) {
  std::string out(option.help);
  std::string notes;
  if (option.kind == Kind::kInteger)
    notes = std::string(option.value) + " from " + std::to_string(option.min) + " to " +
            std::to_string(option.max);
  if (!option.fallback.empty())
    notes += (notes.empty() ? "" : "; ") + std::string("default:") + kNoBreak +
             std::string(option.fallback);
  if (!notes.empty()) out += " (" + notes + ")";
  return out;
}

// `text` as lines of at most kWidth columns where the words allow: the first
// after `first`, the others indented by `indent` spaces.
std::string wrapped(std::string_view first, std::size_t indent, std::string_view text) {
  std::string out(first);
  std::size_t column = first.size();
  bool line_start = true;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(' '), text.size());
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line_start && column + 1 + word.size() > kWidth) {
      out += '\n' + std::string(indent, ' ');
      column = indent;
      line_start = true;
    }
    if (!line_start) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    line_start = false;
  }
  std::replace(out.begin(), out.end(), kNoBreak, ' ');
  return out + '\n';
}

// Two-column rows: the right column starts where the widest left one ends,
// within limits; a longer left column has its right one on the next line.
struct Row {
  std::string left, right;
};

std::string table(const std::vector<Row>& rows) {
  constexpr std::size_t kWidestLeft = 22;
  std::size_t widest = 0;
  for (const Row& row : rows)
    if (row.left.size() <= kWidestLeft) widest = std::max(widest, row.left.size());
  const std::size_t indent = widest + 4;
  std::string out;
  for (const Row& row : rows) {
    std::string left = "  " + row.left;
    if (left.size() + 2 > indent) {  // no room: the right column starts on the next line
      out += left + '\n';
      left.clear();
    }
    left.resize(indent, ' ');
    out += wrapped(left, indent, row.right);
  }
  return out;
}

}  // namespace

// Builds a Command from the arguments, one at a time.
struct Parser {
  const Tool& tool;
  Command command;

  bool fail(std::string reason) {
    command.action = Command::Action::kUsageError;
    command.error = std::move(reason);
    return false;
  }

  // One "--name" or "--name=value" argument; `next` is the one after it,
  // which a value may take (then `used_next` is set).
  bool option(std::string_view argument, const char* next, bool& used_next) {
    std::string_view name = argument.substr(2);
    std::optional<std::string_view> value;
    if (const std::size_t eq = name.find('='); eq != std::string_view::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const std::string shown = "--" + std::string(name);
    if (name == "help" || name == "version") return fail(shown + " takes no value");
    const auto found = std::find_if(tool.options.begin(), tool.options.end(),
                                    [&](const Option& o) { return o.name == name; });
    if (found == tool.options.end()) return fail("unknown option " + quoted(shown));
    const Option& o = *found;
    if (o.kind == Kind::kFlag) {
      if (value) return fail(shown + " takes no value");
      value = "";
    } else if (!value) {
      if (next == nullptr) return fail(shown + " needs a value: " + wants(o));
      value = next;
      used_next = true;
    }
    if (o.kind != Kind::kFlag && !accepts(o, *value))
      return fail(shown + " wants " + wants(o) + ", not " + quoted(*value));
    command.arguments.values_[static_cast<std::size_t>(found - tool.options.begin())] = value;
    return true;
  }

  void input(std::string_view argument) { command.arguments.inputs_.push_back(argument); }

  bool inputs_counted() {
    const std::size_t n = command.arguments.inputs_.size();
    if (n > tool.max_inputs) {
      if (tool.max_inputs == 0)
        return fail("unexpected argument " + quoted(command.arguments.inputs_[0]));
      return fail(tool.max_inputs == 1
                      ? "more than one input"
                      : "more than " + std::to_string(tool.max_inputs) + " inputs");
    }
    if (n < tool.min_inputs) return fail(n == 0 ? "no input" : "too few inputs");
    return true;
  }
};

Command parse(const Tool& tool, std::span<const char* const> arguments) {
  Parser parser{tool, Command{Command::Action::kRun, Arguments(tool.options), {}}};
  bool options_ended = false;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string_view argument = arguments[k];
    if (options_ended || argument == "-" || !argument.starts_with('-')) {
      parser.input(argument);
    } else if (argument == "--") {
      options_ended = true;
    } else if (argument == "-h" || argument == "--help") {
      return {Command::Action::kHelp, {}, {}};
    } else if (argument == "--version") {
      return {Command::Action::kVersion, {}, {}};
    } else if (!argument.starts_with("--")) {
      parser.fail("unknown option " + quoted(argument));
      return parser.command;
    } else {
      bool used_next = false;
      const char* next = k + 1 < arguments.size() ? arguments[k + 1] : nullptr;
      if (!parser.option(argument, next, used_next)) return parser.command;
      if (used_next) ++k;
    }
  }
  parser.inputs_counted();
  return parser.command;
}

std::optional<std::uint64_t> parse_whole(std::string_view value, std::uint64_t min,
                                         std::uint64_t max) {
  if (value.empty()) return std::nullopt;
  std::uint64_t n = 0;
  for (const char ch : value) {
    if (ch < '0' || ch > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(ch - '0');
    if (n > (max - digit) / 10) return std::nullopt;  // past max, perhaps past 2^64
    n = n * 10 + digit;
  }
  if (n < min) return std::nullopt;
  return n;
}

std::size_t Arguments::index(std::string_view name) const {
  for (std::size_t k = 0; k < options_.size(); ++k)
    if (options_[k].name == name) return k;
  throw std::logic_error("no option --" + std::string(name) + " in the table");
}

std::uint64_t Arguments::integer(std::string_view name) const {
  const Option& o = options_[index(name)];
  if (o.kind != Kind::kInteger) throw std::logic_error("--" + std::string(name) + " is no number");
  const std::string_view value = values_[index(name)].value_or(o.fallback);
  return parse_whole(value, o.min, o.max).value_or(0);
}

std::string_view Arguments::text(std::string_view name) const {
  const std::size_t k = index(name);
  return values_[k].value_or(options_[k].fallback);
}

std::string usage_line(const Tool& tool) {
  std::string out = "usage: " + std::string(tool.name) + " [OPTION]...";
  if (!tool.operands.empty()) out += ' ' + std::string(tool.operands);
  return out + '\n';
}

std::string help_text(const Tool& tool) {
  std::string out = usage_line(tool) + wrapped("", 0, tool.about);
  if (!tool.inputs.empty()) out += "\nInputs:\n" + wrapped("  ", 2, tool.inputs);

  std::vector<Row> rows;
  for (const Option& o : tool.options) rows.push_back({left_column(o), right_column(o)});
  rows.push_back({"-h, --help", "print this help and exit"});
  rows.push_back({"--version", "print the version and exit"});
  if (tool.max_inputs > 0)
    rows.push_back({"--", "end the options: every later argument is an input"});
  const bool values = std::any_of(tool.options.begin(), tool.options.end(),
                                  [](const Option& o) { return o.kind != Kind::kFlag; });
  out += values ? "\nOptions (--NAME VALUE or --NAME=VALUE):\n" : "\nOptions:\n";
  out += table(rows);

  rows.clear();
  for (const Status& s : tool.statuses)
    rows.push_back({std::to_string(s.code), std::string(s.meaning)});
  rows.push_back({"2", "usage error"});
  return out + "\nExit status:\n" + table(rows);
}

}  // namespace akari::cli
