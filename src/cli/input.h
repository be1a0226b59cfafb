// One input of a companion tool: a URL, a file in any notation, or - for
// standard input, read through the puzzle library's one entry point, every
// fault reported as one line.
#pragma once

#include <optional>
#include <string_view>

#include "cli/command_line.h"
#include "puzzle/notation.h"

namespace akari::cli {

inline constexpr std::string_view kNotationNames[] = {"detect", "puzzle", "url", "pzprv3", "grid"};

// The --from option every reading tool takes.
inline constexpr Option kFromOption = choice(
    "from", kNotationNames, "detect",
    "read every input in this notation; detect: a URL when it starts with http:// or https://, "
    "a pzprv3 file when its first line says so, a puzzle file when akari reads it, else a text "
    "grid");

// The notation --from names (kDetect by default).
Notation from_option(const Arguments& arguments);

// The puzzle in the input named by `argument`, or empty with the fault
// reported on standard error: "NAME: SOURCE:LINE:COLUMN: reason", "NAME: URL
// character N: reason" or "NAME: reason".
std::optional<Puzzle> read_input(const Tool& tool, std::string_view argument, Notation from,
                                 CodePolicy policy);

}  // namespace akari::cli
