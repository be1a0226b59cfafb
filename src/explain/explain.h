// The step explainer: solves a position as a person would, always taking the
// easiest step that applies, and says why each step holds.
//
// A position is a framed board (board/board.h): (width + 2) * (height + 2)
// codes, frame WALL, index = row * stride + column with rows and columns
// counted from 1. Its walls are the puzzle's; an open cell is UNDECIDED, or
// carries a player's mark: LIGHT, or LIT / NO_LIGHT for "no light here" (both
// read alike, as a cell that holds no light and still needs lighting; the
// lights' rays are worked out afresh).
//
// The ladder of tiers, easiest first:
//   1 basic    one number or one cell: a number with all its lights gets no
//              more around it; a number whose free neighbours are exactly the
//              lights it still needs gets all of them; a dark cell that only
//              one free cell can still light gets that light. Cells in sight
//              of a light hold none: every light settles them at once.
//   2 pattern  a number with its surroundings: one spare, diagonal pairs, and
//              a cell whose light would at once (its rays, and the numbers it
//              completes taking no more) leave a number or a dark cell
//              impossible.
//   3 trial    assume one cell's value, follow tiers 1-2 to a contradiction,
//              so the other value holds.
//   4 nested   the same with tier 3 inside the assumption, within a budget of
//              work; past the budget the step is a guess.
//   5 guess    the first free cell gets its value in the solution, and the
//              solver shows that the other value cannot be completed.
//
// The path is deterministic: the easiest tier first and, within a tier, the
// step whose first settled cell comes first in row-major order (then the rule
// in the order of Rule, then the number or cell it looks at).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/board.h"

namespace akari::explain {

enum class Tier : std::int32_t { kBasic = 1, kPattern = 2, kTrial = 3, kNested = 4, kGuess = 5 };

// Every rule a step can name, grouped by tier; within a tier, the order in
// which steps that settle the same first cell are preferred.
enum class Rule : std::int32_t {
  kNumberSatisfied,         // 1: the number has all its lights; its free neighbours hold none
  kNumberNeedsAll,          // 1: its free neighbours are exactly the lights it still needs
  kOnlyOneSource,           // 1: a dark cell that only one free cell can light
  kOneSpare,                // 2: a number with one free neighbour to spare: a light beside
                            //    each corner between two free neighbours lights the corner
  kDiagonalPair,            // 2: a number one light short, next to a number diagonally
  kLightWouldStarveNumber,  // 2: a light here would leave a number too few free neighbours
  kLightWouldDarkenCell,    // 2: a light here would leave a dark cell nothing to light it
  kTrial,                   // 3
  kNestedTrial,             // 4
  kGuess,                   // 5
};

// The stable kebab-case names: "number-satisfied", ..., "nested-trial", "guess".
const char* rule_name(Rule rule);
Tier rule_tier(Rule rule);
// "basic", "pattern", "trial", "nested", "guess".
const char* tier_name(Tier tier);

// A puzzle cell: row and column from 1, as the framed board counts them.
struct Cell {
  std::int32_t row = 0;
  std::int32_t column = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// "r3c5".
std::string cell_name(Cell cell);

struct Settled {
  Cell cell;
  bool light = false;  // false: no light
  friend bool operator==(const Settled&, const Settled&) = default;
};

// What is broken where reasoning stops, or where a trial's chain ends.
enum class Fault : std::int32_t {
  kLightsSeeEachOther,  // subject: the two lights (a position's marks)
  kNumberOverfull,      // subject: the number, which has more lights than it wants
  kNumberStarved,       // subject: the number, which can no longer get enough
  kCellUnlit,           // subject: a cell without a light that nothing can light any more
  kNoCompletion,        // no subject: the solver finds no way to complete the position
};

// "lights-see-each-other", "number-overfull", "number-starved", "cell-unlit",
// "no-completion".
const char* fault_name(Fault fault);

struct Conflict {
  Fault fault = Fault::kNoCompletion;
  std::vector<Cell> subject;
  std::vector<Cell> because;  // the settled cells it rests on, row-major
};

struct Step {
  Rule rule = Rule::kGuess;
  Tier tier = Tier::kGuess;
  // What the step settles, row-major. A light also settles every cell in its
  // sight (up to the walls) as none; those cells are not listed.
  std::vector<Settled> cells;
  // What the rule looks at, in the order its text names them:
  //   number-satisfied, number-needs-all, one-spare: the number;
  //   diagonal-pair: the number one light short, then the diagonal number;
  //   light-would-starve-number: the number left short;
  //   only-one-source, light-would-darken-cell: the dark cell;
  //   trial, nested-trial, guess: nothing.
  std::vector<Cell> subject;
  // The cells the step rests on, row-major without repeats: numbered walls,
  // marks of the position, and cells settled by earlier steps (or, inside a
  // chain, by the assumption and the chain's earlier steps) or by this one.
  std::vector<Cell> because;
  // trial, nested-trial: assuming the opposite of cells[0], the steps that
  // lead to `conflict`, in order (tiers 1-2, and trials inside a nested one).
  std::vector<Step> chain;
  Conflict conflict;
};

// Why the walkthrough ends.
enum class Outcome : std::int32_t {
  kSolved,            // every open cell is settled; the lights solve the position
  kNoSolution,        // the position cannot be completed; `conflict` says where it shows
  kSeveralSolutions,  // the position has several completions: reasoning stops, and
                      // `undetermined` is a free cell with a light in one and none in another
  kStuck,             // no step within options.max_tier applies
  kStepLimit,         // options.max_steps steps were taken
  kOutOfMemory,       // the solver, asked for a guess, ran out of memory
};

// "solved", "no-solution", "several-solutions", "stuck", "step-limit",
// "out-of-memory".
const char* outcome_name(Outcome outcome);

struct Difficulty {
  std::int32_t tier = 0;                         // the highest tier of a step; 0 without steps
  std::array<std::int64_t, 5> steps_per_tier{};  // steps of tier 1, ..., tier 5
};

struct Walkthrough {
  std::vector<Step> steps;
  Outcome outcome = Outcome::kStuck;
  Conflict conflict;  // kNoSolution
  Cell undetermined;  // kSeveralSolutions
  Difficulty difficulty;
};

struct ExplainOptions {
  std::int64_t max_steps = 0;    // stop after this many steps; 0: no limit (a hint asks for 1)
  Tier max_tier = Tier::kGuess;  // take no harder step: below kGuess the solver is never asked
  // The work (rule checks and trials) one search for a nested trial may spend before the
  // step falls to a guess. Counted, not timed, so that the path is the same
  // on every machine. The default keeps a hint on a 30x30 position within
  // 20 ms: a search that spends it all takes about 10 ms.
  std::int64_t nested_budget = 50'000;
};

// Explains `position` (never changed): width, height >= 1 and the layout
// above. Reads the walls as the puzzle; a position whose marks already break
// a rule gets no steps and the outcome kNoSolution.
Walkthrough explain(std::int32_t width, std::int32_t height, const std::vector<CellCode>& position,
                    const ExplainOptions& options = {});

// One line for a step, without a line end, e.g.
//   "r3c5 light: the 3 at r3c4 has exactly three free neighbours left (number-needs-all)".
// `position` is the one the walkthrough was made from (its numbers are read).
std::string step_text(const Step& step, std::int32_t width, const std::vector<CellCode>& position);

// What a conflict says, e.g. "the 2 at r4c5 can no longer get enough lights".
std::string conflict_text(const Conflict& conflict, std::int32_t width,
                          const std::vector<CellCode>& position);

}  // namespace akari::explain
