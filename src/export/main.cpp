// akari-export INPUT...: writes the puzz.link URL of each puzzle, in any
// notation (or of standard input, for -), on standard output, one line each.
#include <cstdint>
#include <optional>
#include <string_view>

#include "cli/input.h"
#include "cli/shell.h"
#include "puzzle/notation.h"

namespace {

using namespace akari;

constexpr cli::Option kOptions[] = {cli::kFromOption};

constexpr cli::Status kStatuses[] = {
    {cli::kOk, "every URL was written; also --help and --version"},
    {cli::kFailed,
     "an input cannot be read, is malformed or is too large for akari, memory ran out, or "
     "standard output cannot be written"},
};

constexpr cli::Tool kTool = {
    .name = "akari-export",
    .operands = "INPUT...",
    .about =
        "Writes the URL that puzz.link writes for each puzzle, one line each, in the order "
        "of the inputs.",
    .inputs =
        "Each INPUT is a puzz.link URL, a puzzle file as akari reads it, a pzprv3 file or a "
        "text grid, or - for standard input (see --from). Codes 6-8 and a player's marks are "
        "written as open cells. An input that cannot be read writes no line and is "
        "reported; the others go on.",
    .options = kOptions,
    .statuses = kStatuses,
    .min_inputs = 1,
    .max_inputs = SIZE_MAX,
};

int export_urls(const cli::Arguments& arguments) {
  const Notation from = cli::from_option(arguments);
  return cli::each_input(kTool, arguments.inputs(), [from](std::string_view input) {
    const std::optional<Puzzle> puzzle = cli::read_input(kTool, input, from, CodePolicy::kAnyCode);
    return puzzle && cli::print(format_url(*puzzle) + '\n') ? cli::kOk : cli::kFailed;
  });
}

}  // namespace

int main(int argc, char** argv) { return cli::run_tool(kTool, argc, argv, export_urls); }
