// The companion tools' shell: the options table read into values and help,
// the quoting of messages, and how statuses and memory running out end a run.
#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/shell.h"

namespace akari::cli {
namespace {

bool even_length(std::string_view s) { return s.size() % 2 == 0; }

constexpr std::string_view kShapes[] = {"square", "round"};
constexpr Option kOptions[] = {
    integer("count", "N", "2", 1, 1000, "how many"),
    flag("quiet", "say less"),
    choice("shape", kShapes, "round", "the shape"),
    text("code", "CODE", "", "a code", "an even number of characters", even_length),
    integer("seed", "N", "", 0, UINT64_MAX, "any seed"),
};
constexpr Status kStatuses[] = {{0, "fine"}, {1, "failed"}};
constexpr Tool kTool = {.name = "tool",
                        .operands = "INPUT...",
                        .about = "Does things.",
                        .inputs = "Each INPUT is a file, or - for standard input.",
                        .options = kOptions,
                        .statuses = kStatuses,
                        .min_inputs = 1,
                        .max_inputs = 2};

Command parse_line(const std::string& line) {
  static std::vector<std::string> words;  // the views of a Command point here
  words.clear();
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word == "''" ? "" : word);
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  return parse(kTool, argv);
}

// Usage errors: the line, then the start of the reason.
TEST(Parse, RefusesWithTheReason) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "no input"},
      {"a b c", "more than 2 inputs"},
      {"--bogus a", "unknown option '--bogus'"},
      {"--bogus=1 a", "unknown option '--bogus'"},
      {"-x a", "unknown option '-x'"},
      {"--quiet=yes a", "--quiet takes no value"},
      {"--help=1", "--help takes no value"},
      {"a --count", "--count needs a value: a whole number from 1 to 1000"},
      {"--count 0 a", "--count wants a whole number from 1 to 1000, not '0'"},
      {"--count=1001 a", "--count wants a whole number from 1 to 1000, not '1001'"},
      {"--count +5 a", "--count wants"},
      {"--count=1e3 a", "--count wants"},
      {"--count= a", "--count wants a whole number from 1 to 1000, not ''"},
      {"--seed 18446744073709551616 a",
       "--seed wants a whole number from 0 to "
       "18446744073709551615"},
      {"--shape oval a", "--shape wants square or round, not 'oval'"},
      {"--code abc a", "--code wants an even number of characters, not 'abc'"},
  };
  for (const auto& [line, reason] : cases) {
    const Command c = parse_line(line);
    EXPECT_EQ(c.action, Command::Action::kUsageError) << line;
    EXPECT_TRUE(c.error.starts_with(reason)) << line << ": " << c.error;
  }
}

TEST(Parse, ReadsValuesDefaultsAndInputs) {
  Command c = parse_line("a --count 7 --shape=square - --code=abcd --seed 18446744073709551615");
  ASSERT_EQ(c.action, Command::Action::kRun) << c.error;
  const Arguments& args = c.arguments;
  EXPECT_EQ(args.integer("count"), 7u);
  EXPECT_EQ(args.text("shape"), "square");
  EXPECT_EQ(args.text("code"), "abcd");
  EXPECT_EQ(args.integer("seed"), UINT64_MAX);
  EXPECT_FALSE(args.flag("quiet"));
  EXPECT_EQ(std::vector<std::string_view>(args.inputs().begin(), args.inputs().end()),
            (std::vector<std::string_view>{"a", "-"}));

  c = parse_line("--quiet --count=3 --count 4 -- --count");  // the last value counts
  ASSERT_EQ(c.action, Command::Action::kRun) << c.error;
  EXPECT_TRUE(c.arguments.flag("quiet"));
  EXPECT_EQ(c.arguments.integer("count"), 4u);
  EXPECT_EQ(c.arguments.inputs()[0], "--count");

  c = parse_line("x");
  EXPECT_EQ(c.arguments.integer("count"), 2u);
  EXPECT_EQ(c.arguments.text("shape"), "round");
  EXPECT_FALSE(c.arguments.given("seed"));
  EXPECT_THROW(c.arguments.flag("colour"), std::logic_error);
}

TEST(Parse, HelpAndVersionActAsTheyCome) {
  EXPECT_EQ(parse_line("--help --bogus").action, Command::Action::kHelp);
  EXPECT_EQ(parse_line("-h").action, Command::Action::kHelp);
  EXPECT_EQ(parse_line("--version").action, Command::Action::kVersion);
  EXPECT_EQ(parse_line("--bogus --help").action, Command::Action::kUsageError);
  EXPECT_EQ(parse_line("-- --help").action, Command::Action::kRun);
}

TEST(Help, ListsEveryOptionWithItsDefaultAndEveryStatus) {
  const std::string help = help_text(kTool);
  EXPECT_TRUE(help.starts_with("usage: tool [OPTION]... INPUT...\nDoes things.\n")) << help;
  for (const char* part :
       {"--count N", "(N from 1 to 1000; default: 2)", "--quiet", "--shape square|round",
        "(default: round)", "--code CODE", "--seed N", "-h, --help", "--version", "\n  --  ",
        "- for standard input", "Exit status:\n  0  fine\n  1  failed\n  2  usage error\n"})
    EXPECT_NE(help.find(part), std::string::npos) << part << " in\n" << help;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
}

TEST(Printable, QuotesWhatATerminalWouldObey) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain text: 'a' 1-2", "plain text: 'a' 1-2"},
      {"caf\xC3\xA9 \xE2\x94\x8C \xF0\x9F\x92\xA1", "caf\xC3\xA9 \xE2\x94\x8C \xF0\x9F\x92\xA1"},
      {"\x1B[2J", "<byte 0x1B>[2J"},
      {std::string("a\0b", 3), "a<byte 0x00>b"},
      {"line\nend\r\t", "line<byte 0x0A>end<byte 0x0D><byte 0x09>"},
      {"\x7F", "<byte 0x7F>"},
      {"\xC2\x9B"
       "1m",
       "<byte 0xC2><byte 0x9B>1m"},                           // a C1 control
      {"\xFF\xC3", "<byte 0xFF><byte 0xC3>"},                 // never UTF-8; cut short
      {"\xC0\xAF", "<byte 0xC0><byte 0xAF>"},                 // overlong
      {"\xED\xA0\x80", "<byte 0xED><byte 0xA0><byte 0x80>"},  // a surrogate
      {"\xF4\x90\x80\x80", "<byte 0xF4><byte 0x90><byte 0x80><byte 0x80>"},  // past U+10FFFF
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(printable(in), out);
}

TEST(EachInput, GivesTheMostSeriousStatusAndGoesOnPastMemoryRunningOut) {
  constexpr int kSeverity[] = {1, 4, 3, 0};
  const auto status_of = [](std::string_view input) {
    if (input == "huge") throw std::bad_alloc();
    return input[0] - '0';
  };
  const std::pair<std::vector<std::string_view>, int> cases[] = {
      {{"0"}, 0},           {{"3"}, 3},           {{"0", "3", "0"}, 3},
      {{"3", "4", "0"}, 4}, {{"4", "1", "3"}, 1}, {{"0", "huge", "3"}, 1},
  };
  for (const auto& [inputs, want] : cases) {
    std::vector<std::string_view> seen;
    testing::internal::CaptureStderr();
    const int got = each_input(kTool, inputs, kSeverity, [&](std::string_view input) {
      seen.push_back(input);
      return status_of(input);
    });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(got, want);
    EXPECT_EQ(seen, inputs);
    const bool huge = seen.size() == 3 && seen[1] == "huge";
    EXPECT_EQ(err, huge ? "tool: huge: not enough memory\n" : "");
  }
}

int run(std::vector<const char*> argv, Body body) {
  argv.insert(argv.begin(), "tool");
  return run_tool(kTool, static_cast<int>(argv.size()), argv.data(), body);
}

TEST(RunTool, EndsEveryRunWithOneLineAndItsStatus) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(run({"a"}, [](const Arguments&) -> int { throw std::bad_alloc(); }), kFailed);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "tool: not enough memory\n");

  testing::internal::CaptureStderr();
  EXPECT_EQ(run({"--count", "x", "a"}, [](const Arguments&) { return 0; }), kUsageError);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "tool: --count wants a whole number from 1 to 1000, not 'x'\n"
            "usage: tool [OPTION]... INPUT...\n");

  testing::internal::CaptureStderr();
  EXPECT_EQ(run({"a", "b"}, [](const Arguments& args) { return int(args.inputs().size()) + 1; }),
            3);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  testing::internal::CaptureStdout();
  EXPECT_EQ(run({"--version"}, [](const Arguments&) { return 5; }), kOk);
  const std::string version = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(version.starts_with("tool ") && version.ends_with("\n")) << version;
}

TEST(Complain, QuotesTheWholeLine) {
  testing::internal::CaptureStderr();
  complain(kTool, std::string("a\x1B[31mb\nc\0d", 11), "no \xFF such");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "tool: a<byte 0x1B>[31mb<byte 0x0A>c<byte 0x00>d: no <byte 0xFF> such\n");
  const std::string long_name(5000, 'x');
  testing::internal::CaptureStderr();
  complain(kTool, long_name, "gone");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "tool: " + long_name + ": gone\n");
}

}  // namespace
}  // namespace akari::cli
