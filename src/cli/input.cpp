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

}  // namespace akari::cli
