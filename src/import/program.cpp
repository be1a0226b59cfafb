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

int convert_file(const Program& program, const char* path, ImportResult (*read)(TextInput&),
                 std::string (*write)(const Puzzle&)) {
  const bool from_stdin = std::strcmp(path, "-") == 0;
  const std::string label = from_stdin ? "<stdin>" : path;
  // Binary mode: line ends are the parser's business, CR LF included.
  std::FILE* file = from_stdin ? stdin : std::fopen(path, "rb");
  if (file == nullptr) {
    complain(program, "cannot read '" + label + "': " + std::strerror(errno));
    return kFailed;
  }
  ImportResult result;
  int read_error = 0;
  bool out_of_memory = false;
  try {
    TextInput input(file);
    result = read(input);
    read_error = input.read_error();
  } catch (const std::bad_alloc&) {
    out_of_memory = true;
  }
  if (!from_stdin) std::fclose(file);
  if (out_of_memory) {
    complain(program, "not enough memory for the puzzle");
    return kFailed;
  }
  if (read_error != 0) {
    complain(program, (from_stdin ? std::string("cannot read standard input")
                                  : "cannot read '" + label + "'") +
                          ": " + std::strerror(read_error));
    return kFailed;
  }
  return finish(program, label, result, write);
}

int finish(const Program& program, std::string_view source, const ImportResult& result,
           std::string (*write)(const Puzzle&)) {
  if (!result.puzzle) {
    complain(program, error_message(source, result.error));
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

}  // namespace akari::program
