// akari-import SOURCE: turns a shared puzzle (URL, text grid or pzprv3 file,
// or - for standard input) into the solver's puzzle file on standard output.
// A puzzle file is read too, and written back in its usual form.

#include "import/program.h"
#include "puzzle/notation.h"

namespace {

constexpr akari::program::Program kProgram = {"akari-import",
                                              "usage: akari-import SOURCE  (a puzz.link URL, a "
                                              "grid or pzprv3 file, or - for standard input)\n"};

std::string puzzle_file(const akari::Puzzle& puzzle) { return akari::format_puzzle_file(puzzle); }

}  // namespace

int main(int argc, char** argv) { return akari::program::run(kProgram, argc, argv, puzzle_file); }
