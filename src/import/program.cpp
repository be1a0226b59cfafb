#include "import/program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace akari::program {
namespace {

// Writes all of `text`; a failed write or flush leaves errno set.
bool write_out(std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
         std::fflush(stdout) == 0;
}

}  // namespace

void complain(const Program& program, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", program.name, message.c_str());
}

int usage_error(const Program& program) {
  std::fputs(program.usage, stderr);
  return kUsageError;
}

int help(const Program& program) {
  if (write_out(program.usage)) return kOk;
  complain(program, std::string("cannot write the help text: ") + std::strerror(errno));
  return kFailed;
}

int convert(const Program& program, std::string_view argument,
            std::string (*write)(const Puzzle&)) {
  const ReadResult result = read_source(argument);
  if (!result.puzzle) {
    complain(program, format_error(argument, result.error));
    return kFailed;
  }
  std::string out;
  try {
    out = write(*result.puzzle);
  } catch (const std::bad_alloc&) {
    complain(program, "not enough memory to write the puzzle");
    return kFailed;
  }
  if (!write_out(out)) {
    complain(program, std::string("cannot write the puzzle: ") + std::strerror(errno));
    return kFailed;
  }
  return kOk;
}

int run(const Program& program, int argc, char** argv, std::string (*write)(const Puzzle&)) {
  if (argc != 2) return usage_error(program);
  const std::string_view argument = argv[1];
  if (argument == "-h" || argument == "--help") return help(program);
  return convert(program, argument, write);
}

}  // namespace akari::program
