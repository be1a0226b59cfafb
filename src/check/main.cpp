// akari-check [--json] [--count N] FILE: how many solutions a puzzle has,
// where they differ, and how much reasoning it takes.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "check/analysis.h"
#include "check/report.h"
#include "puzzle/notation.h"

namespace {

constexpr const char* kUsage =
    "usage: akari-check [--json] [--count N] FILE  (FILE - reads standard input)\n";

// Exit statuses besides the answers of exit_status(): 0 with --help.
constexpr int kBadInput = 1, kUsageError = 2;
constexpr long long kMaxCount = 1000000000;

void complain(const std::string& message) {
  std::fprintf(stderr, "akari-check: %s\n", message.c_str());
}

int usage_error(const std::string& message) {
  complain(message);
  std::fputs(kUsage, stderr);
  return kUsageError;
}

// A count from 1 to kMaxCount, digits only.
bool parse_count(std::string_view s, long long& n) {
  if (s.empty() || s.size() > 10) return false;
  n = 0;
  for (const char ch : s) {
    if (ch < '0' || ch > '9') return false;
    n = n * 10 + (ch - '0');
  }
  return n >= 1 && n <= kMaxCount;
}

}  // namespace

int main(int argc, char** argv) {
  bool json = false;
  long long cap = 2;
  const char* file = nullptr;
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      return std::fflush(stdout) == 0 ? 0 : kBadInput;
    }
    if (arg == "--json") {
      json = true;
    } else if (arg == "--count" || arg.starts_with("--count=")) {
      std::string_view value;
      if (arg == "--count") {
        if (k + 1 == argc) return usage_error("--count needs a number");
        value = argv[++k];
      } else {
        value = arg.substr(8);
      }
      if (!parse_count(value, cap))
        return usage_error("--count wants a whole number from 1 to 1000000000, not '" +
                           std::string(value) + "'");
    } else if (arg.size() > 1 && arg[0] == '-') {
      return usage_error("unknown option '" + std::string(arg) + "'");
    } else if (file != nullptr) {
      return usage_error("more than one puzzle file");
    } else {
      file = argv[k];
    }
  }
  if (file == nullptr) return usage_error("no puzzle file");

  const std::string name = file;
  const akari::ReadResult read =
      akari::read_source(name, akari::Notation::kDetect, akari::CodePolicy::kPuzzleCodes);
  if (!read.puzzle) {
    complain(akari::format_error(name, read.error));
    return kBadInput;
  }
  const akari::FramedBoard puzzle = akari::frame(*read.puzzle);
  akari::check::Report report;
  if (!akari::check::analyse(puzzle, cap, report)) {
    complain("not enough memory to check the puzzle");
    return kBadInput;
  }
  const std::string out = json ? akari::check::json_report(name, puzzle, report)
                               : akari::check::text_report(puzzle, report);
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
    complain(std::string("cannot write the report: ") + std::strerror(errno));
    return kBadInput;
  }
  return akari::check::exit_status(report);
}
