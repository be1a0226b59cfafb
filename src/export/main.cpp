// akari-export [--format F] [--solution] INPUT...: writes each puzzle, in any
// notation (or of standard input, for -), as a puzz.link URL, a pzprv3 file,
// a text grid, or a picture (text or SVG), on standard output.
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "akari/solve.h"
#include "cli/input.h"
#include "cli/shell.h"
#include "export/formats.h"
#include "puzzle/notation.h"

namespace {

using namespace akari;

constexpr cli::Option kOptions[] = {
    cli::choice("format", exporting::kFormatNames, "url",
                "what to write: url, a puzz.link URL a line; pzprv3, the site editor's save "
                "file; grid, the text grid akari-import reads; text, a picture in ASCII that "
                "lines up in every terminal; svg, a picture for screens and print"),
    cli::flag("solution",
              "write the solution akari prints (its lights) in place of the puzzle; not with "
              "--format url"),
    cli::kFromOption,
};

// A puzzle without a solution under --solution, and how several inputs
// combine: the first of kSeverity that any input gives.
constexpr int kNoSolution = 4;
constexpr int kSeverity[] = {cli::kFailed, kNoSolution, cli::kOk};

constexpr cli::Status kStatuses[] = {
    {cli::kOk, "every puzzle was written; also --help and --version"},
    {kNoSolution, "--solution: a puzzle has no solution (and no input gives 1)"},
    {cli::kFailed,
     "an input cannot be read, is malformed or is too large for akari, memory ran out, or "
     "standard output cannot be written"},
};

constexpr cli::Tool kTool = {
    .name = "akari-export",
    .operands = "INPUT...",
    .about =
        "Writes each Light Up puzzle as the URL that puzz.link writes, one line each, in the "
        "order of the inputs; or, with --format, as a pzprv3 file, a text grid, or a picture.",
    .inputs =
        "Each INPUT is a puzz.link URL, a puzzle file as akari reads it, a pzprv3 file or a "
        "text grid, or - for standard input (see --from). A URL holds no lights: codes 6-8 and "
        "a player's marks are written as open cells. The other formats keep a player's marks "
        "(a pzprv3 file and a grid write codes 6 and 8 as marks; a picture shows each light "
        "with its rays). pzprv3, grid and svg write one file: they take one INPUT. An input "
        "that cannot be read writes nothing and is reported; the others go on.",
    .options = kOptions,
    .statuses = kStatuses,
    .min_inputs = 1,
    .max_inputs = SIZE_MAX,
};

int export_inputs(const cli::Arguments& arguments) {
  const exporting::Format format =
      exporting::format_named(arguments.text("format")).value_or(exporting::Format::kUrl);
  const bool solution = arguments.flag("solution");
  if (solution && format == exporting::Format::kUrl)
    return cli::usage_error(kTool,
                            "--solution needs --format text, svg, grid or pzprv3: a URL holds "
                            "no lights");
  if (exporting::one_puzzle_a_file(format) && arguments.inputs().size() > 1) {
    std::string reason = "--format ";
    reason += arguments.text("format");
    reason += " writes one file: give one INPUT";
    return cli::usage_error(kTool, reason);
  }
  const Notation from = cli::from_option(arguments);
  bool first = true;
  return cli::each_input(kTool, arguments.inputs(), kSeverity, [&](std::string_view input) {
    std::optional<Puzzle> puzzle = cli::read_input(kTool, input, from, CodePolicy::kAnyCode);
    if (!puzzle) return cli::kFailed;
    if (solution) {
      Puzzle solved;
      switch (solve(*puzzle, solved)) {
        case Outcome::kSolved:
          puzzle = std::move(solved);
          break;
        case Outcome::kNoSolution:
          cli::complain(kTool, cli::input_label(input), "the puzzle has no solution");
          return kNoSolution;
        case Outcome::kOutOfMemory:
          throw std::bad_alloc();
      }
    }
    // A blank line between text pictures.
    const bool apart = format == exporting::Format::kText && !first;
    first = false;
    std::string picture = apart ? "\n" : "";
    picture += exporting::write_as(format, *puzzle);
    return cli::print(picture) ? cli::kOk : cli::kFailed;
  });
}

}  // namespace

int main(int argc, char** argv) { return cli::run_tool(kTool, argc, argv, export_inputs); }
