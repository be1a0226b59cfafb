// akari-check's two ways of printing a Report: plain text for people, one
// JSON object for scripts.
#pragma once

#include <string>

#include "check/analysis.h"
#include "puzzle/puzzle.h"

namespace akari::check {

// The grid of what every solution shares, a character per cell separated by
// spaces: 0-4 a numbered wall, # a wall, * a light, . no light, ? a cell
// where the solutions differ. With no solution, the puzzle itself
// (. for every open cell).
std::string draw_grid(const FramedBoard& puzzle, const Report& report);

std::string text_report(const FramedBoard& puzzle, const Report& report);

// `name` is the file as given on the command line ("-" for standard input).
std::string json_report(const std::string& name, const FramedBoard& puzzle, const Report& report);

// 0 one solution, 3 several, 4 none.
int exit_status(const Report& report);

}  // namespace akari::check
