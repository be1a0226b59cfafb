// akari-import SOURCE: turns a shared puzzle (URL, text grid or pzprv3 file,
// or - for standard input) into the solver's puzzle file on standard output.
#include <string_view>

#include "import/import.h"
#include "import/program.h"

namespace {

constexpr akari::program::Program kProgram = {"akari-import",
                                              "usage: akari-import SOURCE  (a puzz.link URL, a "
                                              "grid or pzprv3 file, or - for standard input)\n"};

std::string puzzle_file(const akari::Puzzle& puzzle) { return akari::format_puzzle(puzzle); }
akari::ImportResult text(akari::TextInput& input) { return akari::import_text(input); }

}  // namespace

int main(int argc, char** argv) {
  using namespace akari::program;
  if (argc != 2) return usage_error(kProgram);
  const std::string_view source = argv[1];
  if (source == "-h" || source == "--help") return help(kProgram);
  if (akari::is_url(source))
    return finish(kProgram, "URL", akari::parse_puzzle_url(source), puzzle_file);
  return convert_file(kProgram, argv[1], text, puzzle_file);
}
