// akari-hint's two ways of printing an Assessment (akari/hint.h): text for
// players, one JSON object for scripts; and the JSON of one step.
#pragma once

#include <string>

#include "akari/hint.h"
#include "akari/puzzle.h"

namespace akari::hint {

// What the text report shows beyond the status, the broken rules, whether
// the position can be completed and the next step.
struct ReportOptions {
  bool mistakes = false;  // list the mistakes
  bool steps = false;     // number every step of the walkthrough
};

// The position drawn by the text renderer (the broken rules' cells and the
// next step marked on it), then a line each: "Status:", "Broken rules:" with
// one indented line per rule, "Completable:", with mistakes "Mistakes:",
// "Next:" (the step, "solved" or "none" with the reason), and with steps
// "Steps:", a numbered line per step and "End:" with why it ends.
std::string text_report(const Puzzle& position, const Assessment& assessment,
                        const ReportOptions& options);

// One line: {"status": ..., "broken": [{"rule": NAME, "cells": [[r, c], ...]}, ...],
// "solutions": "none"|"one"|"several", "completable": BOOL, "mistakes": [[r, c], ...],
// "next": STEP|null}, with "steps": [STEP, ...] after them when `steps`.
std::string json_report(const Assessment& assessment, bool steps);

// {"rule": NAME, "tier": 1-5, "cells": [[r, c, "light"|"none"], ...], "because": [[r, c], ...]},
// written by the explainer's report (explain/report.h), as akari-check --steps writes it.
std::string step_json(const ExplainedStep& step);

// 0 solved or in progress, 3 broken or off track, 4 unsolvable.
int exit_status(const Assessment& assessment);

}  // namespace akari::hint
