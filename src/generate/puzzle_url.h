// The puzz.link URL of a puzzle, https://puzz.link/p?lightup/COLUMNS/ROWS/BODY,
// as akari-export writes it and akari-import reads it back.
#pragma once

#include <string>

#include "check/puzzle_file.h"

namespace akari::generate {

std::string puzzle_url(const check::Puzzle& puzzle);

}  // namespace akari::generate
