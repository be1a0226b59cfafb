// akari-export INPUT...: writes the puzz.link URL of each puzzle file (or of
// standard input, for -) on standard output, one line each.
#include <cstdint>
#include <optional>
#include <string_view>

#include "cli/shell.h"
#include "export/puzzle_file.h"
#include "import/import.h"
#include "import/tool_input.h"

namespace {

using namespace akari;

constexpr cli::Status kStatuses[] = {
    {cli::kOk, "every URL was written; also --help and --version"},
    {cli::kFailed,
     "an input cannot be read, is malformed, holds codes 6-8 or is too large for akari, memory "
     "ran out, or standard output cannot be written"},
};

constexpr cli::Tool kTool = {
    .name = "akari-export",
    .operands = "INPUT...",
    .about =
        "Writes the URL that puzz.link writes for each puzzle file, one line each, in the "
        "order of the inputs.",
    .inputs =
        "Each INPUT is a puzzle file as akari reads it, or - for standard input: the "
        "width, the height, then one code per cell, 0-4 a numbered wall, 5 a wall, 9 an "
        "open cell. An input that cannot be read writes no line and is reported; the "
        "others go on.",
    .statuses = kStatuses,
    .min_inputs = 1,
    .max_inputs = SIZE_MAX,
};

// One input as a puzzle; a fault is reported here, as one line.
std::optional<Puzzle> read_input(const cli::Tool& tool, std::string_view argument) {
  return read_text_input(tool, argument, read_puzzle_file);
}

int export_urls(const cli::Arguments& arguments) {
  return cli::each_input(kTool, arguments.inputs(), [](std::string_view input) {
    const std::optional<Puzzle> puzzle = read_input(kTool, input);
    return puzzle && cli::print(format_puzzle_url(*puzzle) + '\n') ? cli::kOk : cli::kFailed;
  });
}

}  // namespace

int main(int argc, char** argv) { return cli::run_tool(kTool, argc, argv, export_urls); }
