// akari-generate [options]: prints a puzzle file (or its puzz.link URL) with
// exactly one solution.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "generate/generator.h"
#include "puzzle/notation.h"

namespace {

constexpr const char* kUsage =
    "usage: akari-generate [--size WxH] [--seed N] [--symmetry none|2|4] [--walls FRACTION]\n"
    "                      [--level any|rules|lookahead|search] [--url]\n";

constexpr int kOk = 0, kFailed = 1, kUsageError = 2;

using akari::generate::Options;
using akari::generate::Symmetry;
using akari::generate::Target;

void complain(const std::string& message) {
  std::fprintf(stderr, "akari-generate: %s\n", message.c_str());
}

int usage_error(const std::string& message) {
  complain(message);
  std::fputs(kUsage, stderr);
  return kUsageError;
}

bool parse_unsigned(std::string_view s, std::uint64_t max, std::uint64_t& value) {
  if (s.empty() || s.size() > 20) return false;
  value = 0;
  for (const char ch : s) {
    if (ch < '0' || ch > '9') return false;
    const auto digit = static_cast<std::uint64_t>(ch - '0');
    if (value > (max - digit) / 10) return false;
    value = value * 10 + digit;
  }
  return true;
}

bool parse_size(std::string_view s, Options& o) {
  const std::size_t x = s.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  std::uint64_t w = 0, h = 0;
  if (!parse_unsigned(s.substr(0, x), 100000, w) || !parse_unsigned(s.substr(x + 1), 100000, h))
    return false;
  if (!akari::fits_solver(static_cast<std::int64_t>(w), static_cast<std::int64_t>(h))) return false;
  o.width = static_cast<std::int32_t>(w);
  o.height = static_cast<std::int32_t>(h);
  return true;
}

// A plain decimal fraction from 0 to 0.9: digits, at most one point.
bool parse_fraction(std::string_view s, double& value) {
  if (s.empty() || s.size() > 20 || s.find_first_not_of("0123456789.") != std::string_view::npos ||
      s.find('.') != s.rfind('.') || s == ".")
    return false;
  value = std::strtod(std::string(s).c_str(), nullptr);
  return value >= 0 && value <= 0.9;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  bool seeded = false, url = false;
  for (int k = 1; k < argc; ++k) {
    std::string_view arg = argv[k];
    if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      return std::fflush(stdout) == 0 ? kOk : kFailed;
    }
    if (arg == "--url") {
      url = true;
      continue;
    }
    std::string_view value;
    const std::size_t eq = arg.find('=');
    if (arg.starts_with("--") && eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    } else if (arg == "--size" || arg == "--seed" || arg == "--symmetry" || arg == "--walls" ||
               arg == "--level") {
      if (k + 1 == argc) return usage_error(std::string(arg) + " needs a value");
      value = argv[++k];
    } else {
      return usage_error("unknown argument '" + std::string(arg) + "'");
    }
    const std::string shown = "'" + std::string(value) + "'";
    if (arg == "--size") {
      if (!parse_size(value, o))
        return usage_error("--size wants WIDTHxHEIGHT of a board akari can hold, not " + shown);
    } else if (arg == "--seed") {
      if (!parse_unsigned(value, UINT64_MAX, o.seed))
        return usage_error("--seed wants a whole number from 0 to 18446744073709551615, not " +
                           shown);
      seeded = true;
    } else if (arg == "--symmetry") {
      if (value == "none")
        o.symmetry = Symmetry::kNone;
      else if (value == "2")
        o.symmetry = Symmetry::kHalfTurn;
      else if (value == "4")
        o.symmetry = Symmetry::kQuarterTurn;
      else
        return usage_error("--symmetry wants none, 2 or 4, not " + shown);
    } else if (arg == "--walls") {
      if (!parse_fraction(value, o.walls))
        return usage_error("--walls wants a fraction from 0 to 0.9, not " + shown);
    } else if (arg == "--level") {
      if (value == "any")
        o.target = Target::kAny;
      else if (value == "rules")
        o.target = Target::kRules;
      else if (value == "lookahead")
        o.target = Target::kLookahead;
      else if (value == "search")
        o.target = Target::kSearch;
      else
        return usage_error("--level wants any, rules, lookahead or search, not " + shown);
    } else {
      return usage_error("unknown option '" + std::string(arg) + "'");
    }
  }
  if (o.symmetry == Symmetry::kQuarterTurn && o.width != o.height)
    return usage_error("--symmetry 4 needs a square board");
  if (!seeded) {
    // A fresh puzzle each run; --seed makes one again.
    std::random_device device;
    o.seed =
        (std::uint64_t{device()} << 32 | device()) ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }

  akari::generate::Generated made;
  switch (akari::generate::generate(o, made)) {
    case akari::generate::Result::kMade:
      break;
    case akari::generate::Result::kOutOfMemory:
      complain("not enough memory");
      return kFailed;
    case akari::generate::Result::kNotFound:
      complain("no puzzle at that level in " + std::to_string(akari::generate::attempt_budget(o)) +
               " attempts; try another size, --walls or --seed");
      return kFailed;
  }
  const std::string out =
      url ? akari::format_url(made.puzzle) + "\n" : akari::format_puzzle_file(made.puzzle);
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
    complain(std::string("cannot write the puzzle: ") + std::strerror(errno));
    return kFailed;
  }
  return kOk;
}
