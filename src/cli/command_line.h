// The command line of a companion tool, described by one table: every option
// with its kind of value, its default and one help line. Parsing, the checks
// on each value, the usage line and --help all come from that table.
//
//   tool --count 5 --json=... A B      options and inputs in any order
//   tool --count=5 -- --odd-name -     "--" ends the options; "-" is an input
//
// Every tool also takes -h/--help and --version, which the table does not
// list.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace akari::cli {

enum class Kind {
  kFlag,     // --name, no value
  kInteger,  // --name N: decimal digits, from `min` to `max`
  kChoice,   // --name WORD: one of `choices`
  kText,     // --name VALUE: whatever `valid` accepts
};

struct Option {
  std::string_view name = {};  // without the leading "--"
  Kind kind = Kind::kFlag;
  std::string_view value = {};     // the value's name in --help ("N", "WxH"); empty for a flag
  std::string_view fallback = {};  // the default, as it would be given; empty: none
  std::string_view help = {};      // one line, without the default

  std::uint64_t min = 0, max = 0;                  // kInteger
  std::span<const std::string_view> choices = {};  // kChoice
  std::string_view wants = {};                     // kText: "--NAME wants WANTS, not 'x'"
  bool (*valid)(std::string_view) = nullptr;       // kText
};

constexpr Option flag(std::string_view name, std::string_view help) {
  return {.name = name, .kind = Kind::kFlag, .help = help};
}
constexpr Option integer(std::string_view name, std::string_view value, std::string_view fallback,
                         std::uint64_t min, std::uint64_t max, std::string_view help) {
  return {.name = name,
          .kind = Kind::kInteger,
          .value = value,
          .fallback = fallback,
          .help = help,
          .min = min,
          .max = max};
}
constexpr Option choice(std::string_view name, std::span<const std::string_view> choices,
                        std::string_view fallback, std::string_view help) {
  return {
      .name = name, .kind = Kind::kChoice, .fallback = fallback, .help = help, .choices = choices};
}
constexpr Option text(std::string_view name, std::string_view value, std::string_view fallback,
                      std::string_view help, std::string_view wants,
                      bool (*valid)(std::string_view)) {
  return {.name = name,
          .kind = Kind::kText,
          .value = value,
          .fallback = fallback,
          .help = help,
          .wants = wants,
          .valid = valid};
}

// An exit status and what it means, for --help.
struct Status {
  int code;
  std::string_view meaning;
};

struct Tool {
  std::string_view name = {};      // "akari-check": the prefix of every message
  std::string_view operands = {};  // what follows the options in the usage line: "INPUT..."
  std::string_view about = {};     // what the tool does: a sentence or two
  std::string_view inputs = {};    // the paragraph of --help on the operands
  std::span<const Option> options = {};
  std::span<const Status> statuses = {};  // all but 2, the usage error, which every tool has
  std::size_t min_inputs = 0;             // how many operands the tool takes
  std::size_t max_inputs = 0;
};

// What a parsed command line holds. The accessors take an option's name from
// the tool's table; any other name is a fault of the program and throws
// std::logic_error.
class Arguments {
 public:
  Arguments() = default;
  explicit Arguments(std::span<const Option> options)
      : options_(options), values_(options.size()) {}

  bool given(std::string_view name) const { return values_[index(name)].has_value(); }
  bool flag(std::string_view name) const { return given(name); }
  // The value given last, or the default.
  std::uint64_t integer(std::string_view name) const;
  std::string_view text(std::string_view name) const;

  std::span<const std::string_view> inputs() const { return inputs_; }

 private:
  friend struct Parser;
  std::size_t index(std::string_view name) const;

  std::span<const Option> options_;
  std::vector<std::optional<std::string_view>> values_;
  std::vector<std::string_view> inputs_;
};

struct Command {
  enum class Action { kRun, kHelp, kVersion, kUsageError };
  Action action = Action::kRun;
  Arguments arguments;  // kRun
  std::string error;    // kUsageError: the reason, one line without the program name
};

// Reads `arguments` (argv without the program's name) against the tool's
// table. --help and --version act as soon as they come; the first fault
// ends the parse. The strings are views into `arguments`.
Command parse(const Tool& tool, std::span<const char* const> arguments);

// Parses `value` as a decimal whole number within [min, max]: digits only.
std::optional<std::uint64_t> parse_whole(std::string_view value, std::uint64_t min,
                                         std::uint64_t max);

// "usage: NAME [OPTION]... OPERANDS", with its line end.
std::string usage_line(const Tool& tool);

// The whole --help text: the usage line, the description, the inputs, every
// option with its default, and the exit statuses; lines within 80 columns
// where the words allow.
std::string help_text(const Tool& tool);

}  // namespace akari::cli
