#include "import/tool_input.h"

#include "cli/shell.h"

namespace akari {

std::optional<Puzzle> read_text_input(const cli::Tool& tool, std::string_view argument,
                                      ImportResult (*read)(TextInput&)) {
  const cli::InputFile file(argument);
  if (file.get() == nullptr) {
    cli::complain(tool, file.failure());
    return std::nullopt;
  }
  TextInput input(file.get());
  ImportResult result = read(input);
  if (input.read_error() != 0) {
    cli::complain(tool, file.failure(input.read_error()));
    return std::nullopt;
  }
  return reported(tool, file.label(), std::move(result));
}

std::optional<Puzzle> reported(const cli::Tool& tool, std::string_view source,
                               ImportResult result) {
  if (!result.puzzle) cli::complain(tool, error_message(source, result.error));
  return std::move(result.puzzle);
}

}  // namespace akari
