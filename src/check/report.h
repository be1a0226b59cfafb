// akari-check's two ways of printing a Report: plain text for people, one
// JSON object for scripts.
#pragma once

#include <string>

#include "check/analysis.h"
#include "puzzle/puzzle.h"

namespace akari::check {

struct ReportOptions {
  bool steps = false;  // the walkthrough, step by step
};

// The grid of what every solution shares, drawn by render_text with row and
// column numbers: 0-4 a numbered wall, # a wall, * a light, . no light, ? a
// cell where the solutions differ. With no solution, the puzzle itself
// (blank open cells).
std::string draw_grid(const FramedBoard& puzzle, const Report& report);

// The report: the count, the level, the tier, the grid and, with
// options.steps, the walkthrough under "Steps:", a line a step, ending with
// the line that says why it ends.
std::string text_report(const FramedBoard& puzzle, const Report& report,
                        const ReportOptions& options = {});

// `name` is the file as given on the command line ("-" for standard input).
// The object ends with "difficulty" and, with options.steps, "steps" and
// "end" (explain/report.h).
std::string json_report(const std::string& name, const FramedBoard& puzzle, const Report& report,
                        const ReportOptions& options = {});

// 0 one solution, 3 several, 4 none.
int exit_status(const Report& report);

}  // namespace akari::check
