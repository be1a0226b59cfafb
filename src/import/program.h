// What akari-import and akari-export share around the readers: reading one
// input through read_source, the one-line error, writing the result in one
// piece, and the exit statuses.
#pragma once

#include <string>
#include <string_view>

#include "puzzle/notation.h"

namespace akari::program {

// Exit statuses: 0 written, 1 input or output failed, 2 bad usage.
inline constexpr int kOk = 0, kFailed = 1, kUsageError = 2;

struct Program {
  const char* name;   // the prefix of every error line
  const char* usage;  // one line, with its line end
};

// Standard error gets "NAME: message".
void complain(const Program& program, const std::string& message);

// The usage line on standard error, status kUsageError; for --help on
// standard output, status kOk only when it was written.
int usage_error(const Program& program);
int help(const Program& program);

// Reads `argument` (a URL, a file, or - for standard input, in any
// notation) and writes the puzzle by `write` on standard output, in one
// piece and only once the whole puzzle was read; or the error on standard
// error.
int convert(const Program& program, std::string_view argument, std::string (*write)(const Puzzle&));

// The whole program: one argument, --help or -h, or the input to convert.
int run(const Program& program, int argc, char** argv, std::string (*write)(const Puzzle&));

}  // namespace akari::program
