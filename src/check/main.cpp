// akari-check [--json] [--count N] INPUT...: how many solutions each puzzle
// has, where they differ, and how much reasoning it takes.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "check/analysis.h"
#include "check/puzzle_file.h"
#include "check/report.h"
#include "cli/shell.h"

namespace {

using namespace akari;

constexpr cli::Option kOptions[] = {
    cli::integer("count", "N", "2", 1, 1'000'000'000,
                 "count the solutions exactly up to N; one more is looked for, so that the report "
                 "tells N from more than N"),
    cli::flag("json", "print one JSON object per line instead of the text report"),
};

// The answers of check::exit_status, and how several inputs combine: the
// first of kSeverity that any input gives.
constexpr int kSeveral = 3, kNone = 4;
constexpr int kSeverity[] = {cli::kFailed, kNone, kSeveral, cli::kOk};

constexpr cli::Status kStatuses[] = {
    {cli::kOk, "every puzzle has exactly one solution; also --help and --version"},
    {kSeveral, "a puzzle has several solutions (and no input gives 4 or 1)"},
    {kNone, "a puzzle has no solution (and no input gives 1)"},
    {cli::kFailed,
     "an input cannot be read or is not a puzzle, memory ran out, or standard output cannot be "
     "written"},
};

constexpr cli::Tool kTool = {
    .name = "akari-check",
    .operands = "INPUT...",
    .about =
        "Tells whether each Light Up puzzle has no solution, exactly one or several, which "
        "cells differ between its solutions, and whether reasoning alone settles it.",
    .inputs =
        "Each INPUT is a puzzle file, or - for standard input. A puzzle to check holds "
        "only the codes 0-4 (numbered walls), 5 (walls) and 9 (open cells). With several "
        "inputs each text report comes under a line \"== INPUT\"; a bad input is "
        "reported on standard error and the others go on.",
    .options = kOptions,
    .statuses = kStatuses,
    .min_inputs = 1,
    .max_inputs = SIZE_MAX,
};

// Reads all of `file`; the errno of a failed read, else 0.
int read_all(std::FILE* file, std::string& text) {
  char buffer[1 << 16];
  std::size_t n;
  errno = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  if (!std::ferror(file)) return 0;
  return errno != 0 ? errno : EIO;
}

// One input as a puzzle; a fault is reported here, as one line.
std::optional<check::Puzzle> read_input(const cli::Tool& tool, std::string_view argument) {
  const cli::InputFile file(argument);
  std::string text;
  if (file.get() == nullptr) {
    cli::complain(tool, file.failure());
    return std::nullopt;
  }
  if (const int error = read_all(file.get(), text); error != 0) {
    cli::complain(tool, file.failure(error));
    return std::nullopt;
  }
  check::Puzzle puzzle;
  std::string error;
  if (!check::parse_puzzle(text, puzzle, error)) {
    cli::complain(tool, file.label(), error);
    return std::nullopt;
  }
  return puzzle;
}

int check_inputs(const cli::Arguments& arguments) {
  const bool json = arguments.flag("json");
  const auto cap = static_cast<std::int64_t>(arguments.integer("count"));
  const bool headed = !json && arguments.inputs().size() > 1;
  bool first = true;
  return cli::each_input(kTool, arguments.inputs(), kSeverity, [&](std::string_view input) {
    // A blank line between reports, as head(1) writes them.
    if (headed && !cli::print((first ? "== " : "\n== ") + cli::printable(input) + '\n'))
      return cli::kFailed;
    first = false;
    const std::optional<check::Puzzle> puzzle = read_input(kTool, input);
    if (!puzzle) return cli::kFailed;
    check::Report report;
    // The analysis tells of memory running out by its result.
    if (!check::analyse(*puzzle, cap, report)) throw std::bad_alloc();
    const std::string out = json ? check::json_report(std::string(input), *puzzle, report)
                                 : check::text_report(*puzzle, report);
    return cli::print(out) ? check::exit_status(report) : cli::kFailed;
  });
}

}  // namespace

int main(int argc, char** argv) { return cli::run_tool(kTool, argc, argv, check_inputs); }
