// akari-import SOURCE: turns a shared puzzle (URL, text grid or pzprv3 file,
// or - for standard input) into the solver's puzzle file on standard output.
#include <optional>
#include <string_view>

#include "cli/input.h"
#include "cli/shell.h"
#include "puzzle/notation.h"

namespace {

using namespace akari;

constexpr cli::Option kOptions[] = {cli::kFromOption};

constexpr cli::Status kStatuses[] = {
    {cli::kOk, "the puzzle was written; also --help and --version"},
    {cli::kFailed,
     "the input cannot be read, is malformed or too large, memory ran out, or standard output "
     "cannot be written"},
};

constexpr cli::Tool kTool = {
    .name = "akari-import",
    .operands = "SOURCE",
    .about =
        "Converts a Light Up puzzle as people share it into the puzzle file that akari "
        "reads, on standard output. Nothing is written unless the whole puzzle was read.",
    .inputs =
        "SOURCE is a puzz.link URL when it starts with http:// or https:// (its text "
        "holds the puzzle; nothing is fetched), else a pzprv3 save file, a puzzle file or "
        "a text grid, or - for standard input (see --from). A puzzle file holds no "
        "player's marks: the lights and no-light marks of a pzprv3 file or a text grid "
        "are left out, and those cells written open.",
    .options = kOptions,
    .statuses = kStatuses,
    .min_inputs = 1,
    .max_inputs = 1,
};

int import(const cli::Arguments& arguments) {
  const Notation from = cli::from_option(arguments);
  return cli::each_input(kTool, arguments.inputs(), [from](std::string_view input) {
    const std::optional<Puzzle> puzzle = cli::read_input(kTool, input, from, CodePolicy::kAnyCode);
    return puzzle && cli::print(format_puzzle_file(*puzzle)) ? cli::kOk : cli::kFailed;
  });
}

}  // namespace

int main(int argc, char** argv) { return cli::run_tool(kTool, argc, argv, import); }
