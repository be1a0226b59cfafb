// akari-hint [--mistakes] [--steps] [--json] POSITION: what is wrong with a
// player's position, whether it can still be completed, and the next step.
#include <cstdint>
#include <new>
#include <optional>
#include <string>

#include "akari/hint.h"
#include "cli/input.h"
#include "cli/shell.h"
#include "hint/report.h"

namespace {

using namespace akari;

constexpr cli::Option kOptions[] = {
    cli::flag("mistakes",
              "list the marks that no solution shares (with exactly one solution: those that "
              "differ from it)"),
    cli::flag("steps", "give the whole walkthrough from the position, not only the next step"),
    cli::flag("json", "print one JSON object instead of the text report; it lists the mistakes"),
    cli::kFromOption,
};

constexpr int kOffTrack = 3, kUnsolvable = 4;

constexpr cli::Status kStatuses[] = {
    {cli::kOk, "the position is solved or in progress; also --help and --version"},
    {kOffTrack, "the marks break a rule, or no solution keeps them all"},
    {kUnsolvable, "the puzzle itself has no solution"},
    {cli::kFailed,
     "the input cannot be read or is not a puzzle, memory ran out, or standard output cannot be "
     "written"},
};

constexpr cli::Tool kTool = {
    .name = "akari-hint",
    .operands = "POSITION",
    .about =
        "Looks at a Light Up position, a puzzle with a player's marks: which rules the marks "
        "break, whether the position can still be completed to a solution, and the next step "
        "with its reason, or that it is solved.",
    .inputs =
        "POSITION is a pzprv3 file with its lights and dots, a text grid with * for a light and "
        "+ for a no-light mark, a puzzle file whose codes 6 (a light) and 7 or 8 (a no-light "
        "mark) are the marks, a puzz.link URL (a puzzle without marks), or - for standard "
        "input (see --from).",
    .options = kOptions,
    .statuses = kStatuses,
    .min_inputs = 1,
    .max_inputs = 1,
};

int run(const cli::Arguments& arguments) {
  const std::string_view input = arguments.inputs().front();
  const std::optional<Puzzle> position =
      cli::read_input(kTool, input, cli::from_option(arguments), CodePolicy::kAnyCode);
  if (!position) return cli::kFailed;
  const bool json = arguments.flag("json");
  hint::Options options;
  options.mistakes = json || arguments.flag("mistakes");
  options.steps = arguments.flag("steps");
  hint::Assessment assessment;
  // The assessment tells of memory running out by its result.
  if (!hint::assess(*position, options, assessment)) throw std::bad_alloc();
  const std::string out =
      json ? hint::json_report(assessment, options.steps)
           : hint::text_report(*position, assessment,
                               {.mistakes = arguments.flag("mistakes"), .steps = options.steps});
  return cli::print(out) ? hint::exit_status(assessment) : cli::kFailed;
}

}  // namespace

int main(int argc, char** argv) { return cli::run_tool(kTool, argc, argv, run); }
