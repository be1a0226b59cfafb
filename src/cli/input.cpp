#include "cli/input.h"

#include <utility>

#include "cli/shell.h"

namespace akari::cli {

Notation from_option(const Arguments& arguments) {
  return notation_named(arguments.text("from")).value_or(Notation::kDetect);
}

std::optional<Puzzle> read_input(const Tool& tool, std::string_view argument, Notation from,
                                 CodePolicy policy) {
  ReadResult result = read_source(argument, from, policy);
  if (!result.puzzle) complain(tool, format_error(argument, result.error));
  return std::move(result.puzzle);
}

int print_each(const Tool& tool, const Arguments& arguments,
               std::string (*format)(const Puzzle& puzzle)) {
  const Notation from = from_option(arguments);
  return each_input(tool, arguments.inputs(), [&tool, from, format](std::string_view input) {
    const std::optional<Puzzle> puzzle = read_input(tool, input, from, CodePolicy::kAnyCode);
    return puzzle && print(format(*puzzle)) ? kOk : kFailed;
  });
}

}  // namespace akari::cli
