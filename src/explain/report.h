// A walkthrough as the tools print it: the numbered step lines of --steps,
// the line that says why it ends, and the JSON members "steps", "end" and
// "difficulty". One place, so that every tool prints steps alike.
//
//   1. r1c2 light: the 4 at r2c2 has exactly four free neighbours left (number-needs-all)
//   ...
//   End: solved
//
//   {"rule":"number-needs-all","tier":1,"cells":[[1,2,"light"],[2,1,"light"]],
//    "because":[[2,2]]}
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "explain/explain.h"

namespace akari::explain {

// "12. " + step_text(...) and a line end; `number` counts from 1.
std::string step_line(std::int64_t number, const Step& step, std::int32_t width,
                      const std::vector<CellCode>& position);

// Why the walkthrough ends, one line without a line end:
//   solved
//   no solution: the 2 at r4c5 can no longer get enough lights
//   several solutions: reasoning stops, as r3c4 has a light in one solution and none in another
//   stuck: no step of the tiers allowed applies
//   step limit reached
//   out of memory
std::string ending_text(const Walkthrough& walkthrough, std::int32_t width,
                        const std::vector<CellCode>& position);

// Every step line, numbered from 1, then "End: " + ending_text and a line end.
std::string walkthrough_text(const Walkthrough& walkthrough, std::int32_t width,
                             const std::vector<CellCode>& position);

// {"rule":NAME,"tier":T,"cells":[[ROW,COL,"light"|"none"],...],"because":[[ROW,COL],...]}
std::string step_json(const Step& step);

// [STEP,...] with every step of the walkthrough.
std::string steps_json(const Walkthrough& walkthrough);

// {"outcome":NAME,"cells":[[ROW,COL],...]}, NAME from outcome_name; the cells
// are the conflict's (no-solution: the number, the cell or the two lights;
// none when the solver alone finds no completion) or the undetermined cell
// (several-solutions). With no-solution, "fault":NAME (fault_name) follows
// the outcome.
std::string ending_json(const Walkthrough& walkthrough);

// {"tier":T,"steps_per_tier":[N1,N2,N3,N4,N5]}
std::string difficulty_json(const Difficulty& difficulty);

// One line on a difficulty for a report: "trial (12 steps: 9 basic, 2
// pattern, 1 trial)"; "none (no steps)" without a step.
std::string difficulty_text(const Difficulty& difficulty);

}  // namespace akari::explain
