// akari-export FILE: writes the puzz.link URL of a puzzle file (or of
// standard input, for -) on standard output.
#include <string>
#include <string_view>

#include "export/puzzle_file.h"
#include "import/import.h"
#include "import/program.h"

namespace {

constexpr akari::program::Program kProgram = {
    "akari-export", "usage: akari-export FILE  (a puzzle file, or - for standard input)\n"};

std::string url_line(const akari::Puzzle& puzzle) {
  return akari::format_puzzle_url(puzzle) + '\n';
}
akari::ImportResult puzzle_file(akari::TextInput& input) { return akari::read_puzzle_file(input); }

}  // namespace

int main(int argc, char** argv) {
  using namespace akari::program;
  if (argc != 2) return usage_error(kProgram);
  const std::string_view source = argv[1];
  if (source == "-h" || source == "--help") return help(kProgram);
  return convert_file(kProgram, argv[1], puzzle_file, url_line);
}
