// What akari-import and akari-export share around their parsers: reading a
// file or standard input, the one-line error, writing the result in one
// piece, and the exit statuses.
#pragma once

#include <string>
#include <string_view>

#include "import/import.h"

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

// `read` over the file at `path`, or standard input for "-"; then `finish`.
int convert_file(const Program& program, const char* path, ImportResult (*read)(TextInput&),
                 std::string (*write)(const Puzzle&));

// The error on standard error, or the puzzle written by `write` on standard
// output, in one piece and only once the whole puzzle was read.
int finish(const Program& program, std::string_view source, const ImportResult& result,
           std::string (*write)(const Puzzle&));

}  // namespace akari::program
