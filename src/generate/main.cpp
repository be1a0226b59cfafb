// akari-generate [OPTION]...: prints puzzle files (or their puzz.link URLs)
// with exactly one solution.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "cli/shell.h"
#include "generate/generator.h"
#include "puzzle/notation.h"

namespace {

using namespace akari;
using generate::Symmetry;
using generate::Target;

using Size = std::pair<std::int32_t, std::int32_t>;

// "WxH" (or "WXH") of a board akari can hold.
std::optional<Size> parse_size(std::string_view s) {
  const std::size_t x = s.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  const auto w = cli::parse_whole(s.substr(0, x), 1, 100000);
  const auto h = cli::parse_whole(s.substr(x + 1), 1, 100000);
  if (!w || !h || !fits_solver(static_cast<std::int64_t>(*w), static_cast<std::int64_t>(*h)))
    return std::nullopt;
  return Size{static_cast<std::int32_t>(*w), static_cast<std::int32_t>(*h)};
}
bool valid_size(std::string_view s) { return parse_size(s).has_value(); }

// A plain decimal fraction from 0 to 0.9: digits, at most one point.
std::optional<double> parse_fraction(std::string_view s) {
  if (s.empty() || s.size() > 20 || s.find_first_not_of("0123456789.") != std::string_view::npos ||
      s.find('.') != s.rfind('.') || s == ".")
    return std::nullopt;
  const double value = std::strtod(std::string(s).c_str(), nullptr);
  if (value < 0 || value > 0.9) return std::nullopt;
  return value;
}
bool valid_fraction(std::string_view s) { return parse_fraction(s).has_value(); }

constexpr std::string_view kSymmetries[] = {"none", "2", "4"};
constexpr std::string_view kLevels[] = {"any", "rules", "lookahead", "search"};
constexpr std::string_view kTiers[] = {"any", "basic", "pattern", "trial", "nested", "guess",
                                       "1",   "2",     "3",       "4",     "5"};

constexpr cli::Option kOptions[] = {
    cli::text("size", "WxH", "10x10", "the width and the height of the board",
              "WIDTHxHEIGHT of a board akari can hold", valid_size),
    cli::integer("seed", "N", "", 0, UINT64_MAX,
                 "the same seed and options make the same puzzle on every platform; without it, "
                 "a fresh seed each run"),
    cli::choice("symmetry", kSymmetries, "none",
                "walls unchanged by a half turn (2) or a quarter turn (4, square boards only)"),
    cli::text("walls", "FRACTION", "0.2",
              "the chance that a cell starts as a wall, from 0 to 0.9; walls added to settle the "
              "puzzle come on top",
              "a fraction from 0 to 0.9", valid_fraction),
    cli::choice("level", kLevels, "any",
                "the least reasoning that must solve the puzzle, as akari-check reports it; any "
                "takes what is left once the numbers were taken away"),
    cli::choice("tier", kTiers, "any",
                "the hardest step that the easiest walkthrough needs, as the step explainer grades "
                "it: basic, pattern, trial, nested or guess (or 1-5); combines with --level"),
    cli::integer("number", "N", "1", 1, 1'000'000,
                 "print N puzzles, made from the seeds SEED, SEED+1, ...: puzzle files "
                 "separated by a blank line, or with --url one URL a line"),
    cli::flag("url", "print the puzz.link URL on one line instead of the puzzle file"),
    cli::integer("threads", "N", "", 1, 256,
                 "how many attempts run at once where a puzzle takes many (--level search, "
                 "--tier nested or guess), the puzzle being the same for every N; without it, "
                 "one per processor"),
};

constexpr cli::Status kStatuses[] = {
    {cli::kOk, "every puzzle was printed; also --help and --version"},
    {cli::kFailed,
     "a seed made no puzzle at the level within its attempts (the others are printed), memory "
     "ran out, or standard output cannot be written"},
};

constexpr cli::Tool kTool = {
    .name = "akari-generate",
    .about =
        "Prints a Light Up puzzle file with exactly one solution, the format that akari "
        "and akari-check read.",
    .options = kOptions,
    .statuses = kStatuses,
};

std::uint64_t fresh_seed() {
  std::random_device device;
  return (std::uint64_t{device()} << 32 | device()) ^
         static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

int generate_puzzles(const cli::Arguments& arguments) {
  generate::Options o;
  std::tie(o.width, o.height) = *parse_size(arguments.text("size"));
  o.walls = *parse_fraction(arguments.text("walls"));
  const std::string_view symmetry = arguments.text("symmetry");
  o.symmetry = symmetry == "2"   ? Symmetry::kHalfTurn
               : symmetry == "4" ? Symmetry::kQuarterTurn
                                 : Symmetry::kNone;
  const std::string_view level = arguments.text("level");
  o.target = level == "rules"       ? Target::kRules
             : level == "lookahead" ? Target::kLookahead
             : level == "search"    ? Target::kSearch
                                    : Target::kAny;
  const std::string_view tier = arguments.text("tier");
  for (std::int32_t k = 1; k <= 5; ++k)
    if (tier == kTiers[k] || tier == kTiers[k + 5]) o.tier = k;
  if (o.symmetry == Symmetry::kQuarterTurn && o.width != o.height)
    return cli::usage_error(kTool, "--symmetry 4 needs a square board");
  if (arguments.given("threads"))
    o.threads = static_cast<std::int32_t>(arguments.integer("threads"));
  const bool url = arguments.flag("url");
  const std::uint64_t number = arguments.integer("number");
  // --seed makes the same puzzles again; the seeds wrap after 2^64 - 1.
  const std::uint64_t first_seed =
      arguments.given("seed") ? arguments.integer("seed") : fresh_seed();

  int status = cli::kOk;
  std::uint64_t printed = 0;
  for (std::uint64_t k = 0; k < number; ++k) {
    o.seed = first_seed + k;
    generate::Generated made;
    const generate::Result result = generate::generate(o, made);
    // The generator tells of memory running out by its result.
    if (result == generate::Result::kOutOfMemory) throw std::bad_alloc();
    if (result == generate::Result::kNotFound) {
      const std::string reason = std::string(o.tier != 0 ? "no puzzle at that level and tier in "
                                                         : "no puzzle at that level in ") +
                                 std::to_string(generate::attempt_budget(o)) +
                                 " attempts; try another size, --walls or --seed";
      cli::complain(kTool, number > 1 ? "seed " + std::to_string(o.seed) + ": " + reason : reason);
      status = cli::kFailed;
      continue;
    }
    // Puzzle files apart by a blank line; URLs one a line.
    std::string out = url || printed == 0 ? std::string() : std::string("\n");
    out += url ? format_url(made.puzzle) + '\n' : format_puzzle_file(made.puzzle);
    if (!cli::print(out)) return cli::kFailed;
    ++printed;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) { return cli::run_tool(kTool, argc, argv, generate_puzzles); }
