// The input of akari-import and akari-export: a file, or standard input for
// "-", read by one of the parsers, every fault reported as one line.
#pragma once

#include <optional>
#include <string_view>

#include "cli/command_line.h"
#include "import/import.h"

namespace akari {

// The puzzle `read` finds in the input named by `argument`; empty when the
// input cannot be read or `read` refuses it, which is then reported on
// standard error.
std::optional<Puzzle> read_text_input(const cli::Tool& tool, std::string_view argument,
                                      ImportResult (*read)(TextInput&));

// The puzzle of `result`, or empty with its error reported: "NAME: SOURCE:
// LINE:COLUMN: reason", or "NAME: URL character N: reason".
std::optional<Puzzle> reported(const cli::Tool& tool, std::string_view source, ImportResult result);

}  // namespace akari
