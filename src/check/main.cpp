// akari-check [--json] [--steps] [--count N] INPUT...: how many solutions each
// puzzle has, where they differ, how much reasoning it takes, and the
// reasoning step by step.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "check/analysis.h"
#include "check/report.h"
#include "cli/input.h"
#include "cli/shell.h"
#include "puzzle/notation.h"

namespace {

using namespace akari;

constexpr cli::Option kOptions[] = {
    cli::integer("count", "N", "2", 1, 1'000'000'000,
                 "count the solutions exactly up to N; one more is looked for, so that the report "
                 "tells N from more than N"),
    cli::flag("json", "print one JSON object per line instead of the text report"),
    cli::flag("steps",
              "print the walkthrough: the easiest path of reasoning, one step a line, and why it "
              "ends"),
    cli::kFromOption,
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
        "cells differ between its solutions, whether reasoning alone settles it, and how hard "
        "the easiest path of reasoning is (its tier: basic, pattern, trial, nested or guess).",
    .inputs =
        "Each INPUT is a puzz.link URL, a puzzle file, a pzprv3 file or a text grid, or - "
        "for standard input (see --from). A puzzle file to check holds only the codes 0-4 "
        "(numbered walls), 5 (walls) and 9 (open cells); a player's marks in a pzprv3 file "
        "or a text grid are ignored. With several "
        "inputs each text report comes under a line \"== INPUT\"; a bad input is "
        "reported on standard error and the others go on.",
    .options = kOptions,
    .statuses = kStatuses,
    .min_inputs = 1,
    .max_inputs = SIZE_MAX,
};

int check_inputs(const cli::Arguments& arguments) {
  const bool json = arguments.flag("json");
  const check::ReportOptions options{.steps = arguments.flag("steps")};
  const Notation from = cli::from_option(arguments);
  const auto cap = static_cast<std::int64_t>(arguments.integer("count"));
  const bool headed = !json && arguments.inputs().size() > 1;
  bool first = true;
  return cli::each_input(kTool, arguments.inputs(), kSeverity, [&](std::string_view input) {
    // A blank line between reports, as head(1) writes them.
    if (headed && !cli::print((first ? "== " : "\n== ") + cli::printable(input) + '\n'))
      return cli::kFailed;
    first = false;
    const std::optional<Puzzle> read =
        cli::read_input(kTool, input, from, CodePolicy::kPuzzleCodes);
    if (!read) return cli::kFailed;
    const FramedBoard puzzle = frame(*read);
    check::Report report;
    // The analysis tells of memory running out by its result.
    if (!check::analyse(puzzle, cap, report)) throw std::bad_alloc();
    const std::string out = json ? check::json_report(std::string(input), puzzle, report, options)
                                 : check::text_report(puzzle, report, options);
    return cli::print(out) ? check::exit_status(report) : cli::kFailed;
  });
}

}  // namespace

int main(int argc, char** argv) { return cli::run_tool(kTool, argc, argv, check_inputs); }
