// akari-import SOURCE: turns a shared puzzle (URL, text grid file, or - for
// standard input) into the solver's puzzle file on standard output.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "import/import.h"

namespace {

constexpr const char* kUsage = "usage: akari-import SOURCE  (a puzz.link URL, a grid file, or - for standard input)\n";

// Exit statuses: 0 puzzle written, 1 input or output failed, 2 bad usage.
constexpr int kOk = 0, kFailed = 1, kUsageError = 2;

void complain(const std::string& message) {
  std::fprintf(stderr, "akari-import: %s\n", message.c_str());
}

// Reads all of `file`; false with errno set on a read error.
bool read_all(std::FILE* file, std::string& text) {
  char buffer[1 << 16];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  return !std::ferror(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs(kUsage, stderr);
    return kUsageError;
  }
  const std::string_view source = argv[1];
  if (source == "-h" || source == "--help") {
    std::fputs(kUsage, stdout);
    return kOk;
  }

  akari::ImportResult result;
  std::string label = "URL";
  if (akari::is_url(source)) {
    result = akari::parse_puzzle_url(source);
  } else {
    std::string text;
    if (source == "-") {
      label = "<stdin>";
      if (!read_all(stdin, text)) {
        complain(std::string("cannot read standard input: ") + std::strerror(errno));
        return kFailed;
      }
    } else {
      label = std::string(source);
      // Binary mode: line ends are the parser's business, CR LF included.
      std::FILE* file = std::fopen(argv[1], "rb");
      const bool ok = file != nullptr && read_all(file, text);
      const int error = errno;
      if (file != nullptr) std::fclose(file);
      if (!ok) {
        complain("cannot read '" + label + "': " + std::strerror(error));
        return kFailed;
      }
    }
    result = akari::parse_text_grid(text);
  }

  if (!result.puzzle) {
    complain(akari::error_message(label, result.error));
    return kFailed;
  }
  // Only a complete puzzle is written, in one piece.
  const std::string out = akari::format_puzzle(*result.puzzle);
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
    complain(std::string("cannot write the puzzle: ") + std::strerror(errno));
    return kFailed;
  }
  return kOk;
}
