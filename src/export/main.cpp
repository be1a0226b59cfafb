// akari-export SOURCE: writes the puzz.link URL of a puzzle in any notation
// (a puzzle file, a URL, a text grid or a pzprv3 file; - for standard input)
// on standard output.
#include <string>

#include "import/program.h"
#include "puzzle/notation.h"

namespace {

constexpr akari::program::Program kProgram = {
    "akari-export",
    "usage: akari-export SOURCE  (a puzzle file, URL, grid or pzprv3 file, or - for standard "
    "input)\n"};

std::string url_line(const akari::Puzzle& puzzle) { return akari::format_url(puzzle) + '\n'; }

}  // namespace

int main(int argc, char** argv) { return akari::program::run(kProgram, argc, argv, url_line); }
