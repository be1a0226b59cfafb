// A player's position judged: which rules its marks break, whether it can
// still be completed to a solution, which marks no solution shares, and the
// next step with its reason. akari-hint reports exactly this; a page can call
// assess() after every click.
//
// A position is a Puzzle (puzzle.h) with a player's marks. Light marks and
// no-light marks come from Puzzle::marks (a pzprv3 file's lights and dots, a
// text grid's * and +) or from the codes of a puzzle file: 6 is a light, 7
// and 8 a no-light mark. Here a light lights its rays, and a no-light mark is
// a cell that holds no light and still needs lighting; akari reads those
// codes otherwise (akari.md).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "akari/explain.h"
#include "akari/puzzle.h"

namespace akari::hint {

// A puzzle cell, row and column counted from 1.
struct Cell {
  std::int32_t row = 0;
  std::int32_t column = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// How the position stands, in the order assess() decides it.
enum class Status {
  kUnsolvable,  // the puzzle itself has no solution
  kBroken,      // the marks break a rule
  kSolved,      // the lights solve the puzzle
  kOffTrack,    // nothing is broken, but no solution keeps every mark
  kInProgress,  // some solution keeps every mark
};

// "unsolvable", "broken", "solved", "off track", "in progress".
const char* status_name(Status status);

// The rules a position can break, read off its marks alone. A cell is free
// when it is open, unmarked and in no light's sight.
enum class Rule {
  kLightsSeeEachOther,  // two lights share a row or column stretch: the two lights
  kNumberOverfull,      // a number with more lights than it wants: the number, its lights
  kNumberStarved,       // its lights and free neighbours are fewer than it wants: the number
  kCellUnlit,           // a cell in no light's sight with no free cell to light it: the cell
};

// "lights-see-each-other", "number-overfull", "number-starved", "cell-unlit".
const char* rule_name(Rule rule);

struct Broken {
  Rule rule = Rule::kCellUnlit;
  std::vector<Cell> cells;  // in the order Rule says
  std::string text;         // e.g. "the 2 at r4c5 has too many lights"
};

enum class Solutions { kNone, kOne, kSeveral };  // of the puzzle, marks aside

struct Options {
  // Work out `mistakes`. With exactly one solution it costs nothing; with
  // several, up to one search per mark that the solutions found on the way
  // do not share.
  bool mistakes = true;
  // Give the whole walkthrough from the position in `steps`, not only `next`.
  bool steps = false;
};

struct Assessment {
  Status status = Status::kUnsolvable;
  std::vector<Broken> broken;  // by rule, then by first cell in row-major order
  Solutions solutions = Solutions::kNone;
  bool completable = false;  // some solution keeps every mark
  // The marks that no solution shares (with exactly one solution: those that
  // differ from it), row-major; empty unless options.mistakes.
  std::vector<Cell> mistakes;
  // While in progress: the easiest step from the position, as akari-check
  // --steps gives steps, or none where reasoning stops (several solutions).
  std::optional<ExplainedStep> next;
  // options.steps: the walkthrough from an in-progress position.
  std::vector<ExplainedStep> steps;
  // While in progress, why the walkthrough ends, as akari-check --steps says
  // it: "solved", "several solutions: reasoning stops, as r3c4 has a light
  // in one solution and none in another", ...; "step limit reached" when
  // only the next step was asked for and there is one.
  std::string end;
};

// Judges `position` (marks on open cells only; a size that fits_solver).
// Returns false, with `assessment` unspecified, when memory ran out.
bool assess(const Puzzle& position, const Options& options, Assessment& assessment);

}  // namespace akari::hint
