// akari-import SOURCE: turns a shared puzzle (URL, text grid or pzprv3 file,
// or - for standard input) into the solver's puzzle file on standard output.
#include <optional>
#include <string_view>

#include "cli/shell.h"
#include "import/import.h"
#include "import/tool_input.h"

namespace {

using namespace akari;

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
        "holds the puzzle; nothing is fetched), else a text grid or a pzprv3 save file, "
        "or - for standard input. A player's lights and marks in a pzprv3 file are "
        "dropped: those cells are open.",
    .statuses = kStatuses,
    .min_inputs = 1,
    .max_inputs = 1,
};

// The one input as a puzzle; a fault is reported here, as one line.
std::optional<Puzzle> read_input(const cli::Tool& tool, std::string_view argument) {
  if (is_url(argument)) return reported(tool, "URL", parse_puzzle_url(argument));
  return read_text_input(tool, argument, import_text);
}

int import(const cli::Arguments& arguments) {
  return cli::each_input(kTool, arguments.inputs(), [](std::string_view input) {
    const std::optional<Puzzle> puzzle = read_input(kTool, input);
    return puzzle && cli::print(format_puzzle(*puzzle)) ? cli::kOk : cli::kFailed;
  });
}

}  // namespace

int main(int argc, char** argv) { return cli::run_tool(kTool, argc, argv, import); }
