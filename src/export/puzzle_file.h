// Reading the solver's puzzle file for akari-export, with the position and
// reason of every fault.
#pragma once

#include <string_view>

#include "import/import.h"

namespace akari {

// White-space separated decimal integers: the width, the height, then one
// code per cell, row by row. It takes what akari takes, except codes 6-8
// (solving state), which no shared puzzle holds. Reading stops after the
// last cell, or at the first fault.
ImportResult read_puzzle_file(TextInput& input);
ImportResult read_puzzle_file(std::string_view text);

}  // namespace akari
