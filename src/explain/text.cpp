// The one-line English of a step and of a conflict.
#include <cstddef>
#include <string>

#include "explain/explain.h"

namespace akari::explain {

// Row and column are printed as stored, with no offset: Cell{3, 4} gives "r3c4".
std::string cell_name(Cell cell) {
  // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on
  // "r" + std::to_string(...).
  std::string out = "r";
  out += std::to_string(cell.row);
  out += 'c';
  out += std::to_string(cell.column);
  return out;
}

namespace {

// Outside 0 to 4 the text is "many", so the range test also keeps the index within the array.
const char* word(std::int64_t n) {
  static const char* const words[] = {"no", "one", "two", "three", "four"};
  return n >= 0 && n <= 4 ? words[n] : "many";
}

// Keeps a reference to the board, so a Namer must not outlive the vector it was built from. Both
// callers pass width + 2 as the stride, which counts one border cell on each side: at width 5 the
// stride is 7 and r3c4 is read at 3 * 7 + 4 = 25.
struct Namer {
  std::int32_t stride;
  const std::vector<CellCode>& position;

  CellCode code(Cell c) const {
    return position[static_cast<std::size_t>(c.row * stride + c.column)];
  }
  // "the 3 at r3c4"
  std::string number(Cell c) const {
    // Prints the cell code itself as the number, so it suits number cells only.
    return "the " + std::to_string(code(c)) + " at " + cell_name(c);
  }
};

std::string settled_list(const std::vector<Settled>& cells) {
  std::string out;
  for (const Settled& s : cells) {
    if (!out.empty()) out += ", ";
    out += cell_name(s.cell) + (s.light ? " light" : " none");
  }
  return out;
}

// Relies on the order in which to_conflict fills the subject: both lights for the first fault, the
// one site for the next three. A kNoCompletion conflict has an empty subject, so its sentence must
// not read it.
std::string conflict_words(const Conflict& c, const Namer& n) {
  switch (c.fault) {
    case Fault::kLightsSeeEachOther:
      return "the lights at " + cell_name(c.subject.at(0)) + " and " + cell_name(c.subject.at(1)) +
             " see each other";
    case Fault::kNumberOverfull:
      return n.number(c.subject.at(0)) + " has too many lights";
    case Fault::kNumberStarved:
      return n.number(c.subject.at(0)) + " can no longer get enough lights";
    case Fault::kCellUnlit:
      return cell_name(c.subject.at(0)) + " can no longer be lit";
    case Fault::kNoCompletion:
      break;
  }
  return "the grid cannot be completed";
}

// Zero steps means that the assumption breaks a rule by itself, before any other step is needed.
std::string after(std::size_t steps) {
  if (steps == 0) return "at once";
  if (steps == 1) return "after one step";
  return "after " + std::to_string(steps) + " steps";
}

std::string reason(const Step& s, const Namer& n) {
  std::int64_t lights = 0;
  for (const Settled& c : s.cells) lights += c.light ? 1 : 0;
  switch (s.rule) {
    case Rule::kNumberSatisfied: {
      // The checked at(0) throws on an empty subject, so the plain subject[0] below it always has
      // an element to read.
      const CellCode want = n.code(s.subject.at(0));
      if (want == 0) return n.number(s.subject[0]) + " takes no light";
      if (want == 1) return n.number(s.subject[0]) + " already has its light";
      return n.number(s.subject[0]) + " already has its " + word(want) + " lights";
    }
    case Rule::kNumberNeedsAll: {
      const CellCode want = n.code(s.subject.at(0));
      const std::string left = std::string("exactly ") + word(lights) + " free neighbour" +
                               (lights == 1 ? "" : "s") + " left";
      // When the lights still to place equal the whole number, it has none yet and "more" would
      // mislead. A 3 settling three cells "has exactly three free neighbours left"; a 3 settling
      // two "needs two more lights and has exactly two free neighbours left".
      if (lights == want) return n.number(s.subject[0]) + " has " + left;
      return n.number(s.subject[0]) + " needs " + word(lights) + " more light" +
             (lights == 1 ? "" : "s") + " and has " + left;
    }
    case Rule::kOnlyOneSource: {
      const Cell dark = s.subject.at(0);
      // The dark cell can be its own last source, in which case the step puts the light on that
      // very cell.
      if (dark == s.cells.at(0).cell) return "no other cell can light it";
      return "it is the only cell left that can light " + cell_name(dark);
    }
    case Rule::kOneSpare:
      // Each settled cell is beside two of the number's free neighbours, and
      // at most one of those can stay without a light.
      return n.number(s.subject.at(0)) + " can leave only one free neighbour without a light, so " +
             (s.cells.size() == 1 ? "one of the two beside this cell lights it"
                                  : "one of the two beside each of these cells lights it");
    case Rule::kDiagonalPair: {
      // The two cells both numbers touch, in row-major order.
      const Cell w = s.subject.at(0), d = s.subject.at(1);
      // The numbers touch at a corner, so the shared cells take the row of one and the column of
      // the other. Taking the smaller row first gives the same order whichever number comes first:
      // r2c2 with r3c3, or the reverse, yields r2c3 and then r3c2.
      const Cell a = w.row < d.row ? Cell{w.row, d.column} : Cell{d.row, w.column};
      const Cell b = w.row < d.row ? Cell{d.row, w.column} : Cell{w.row, d.column};
      const std::string pair = cell_name(a) + " and " + cell_name(b);
      const std::string head =
          n.number(w) + " needs one more light, so " + pair + " hold at most one";
      // The second number decides the argument. A 1 is used up by the light the pair must hold; a
      // 2 can get only one from the pair, so it needs another outside it; a higher number needs
      // both cells outside the pair as well.
      switch (n.code(d)) {
        case CLUE_1:
          return n.number(w) + " gets its last light on " + cell_name(a) + " or " + cell_name(b) +
                 ", which is the one light of " + n.number(d);
        case CLUE_2:
          return head + ", and " + n.number(d) + " gets a light on its far side, which lights " +
                 (s.cells.size() == 1 ? "it" : "them");
        default:
          return head + ", and " + n.number(d) + " needs its other two neighbours and one of " +
                 "those two, the last light of " + n.number(w);
      }
    }
    case Rule::kLightWouldStarveNumber:
      return "a light there would leave " + n.number(s.subject.at(0)) + " too few free neighbours";
    case Rule::kLightWouldDarkenCell:
      return "a light there would leave " + cell_name(s.subject.at(0)) +
             " with nothing to light it";
    case Rule::kTrial:
    case Rule::kNestedTrial: {
      // The step stores what the trial proved, the opposite of what it assumed: a cell settled as
      // "none" was tried with a light.
      const bool assumed_light = !s.cells.at(0).light;
      return std::string(assumed_light ? "with a light there" : "with no light there") +
             (s.rule == Rule::kNestedTrial ? " and trials inside that, " : ", ") +
             conflict_words(s.conflict, n) + " " + after(s.chain.size());
    }
    case Rule::kGuess:
      return std::string("a guess; trial and error finds no way to complete the grid with ") +
             (s.cells.at(0).light ? "no light there" : "a light there");
  }
  return "";
}

}  // namespace

// The width excludes the border, while position includes it.
std::string step_text(const Step& step, std::int32_t width, const std::vector<CellCode>& position) {
  const Namer n{width + 2, position};
  return settled_list(step.cells) + ": " + reason(step, n) + " (" + rule_name(step.rule) + ")";
}

std::string conflict_text(const Conflict& conflict, std::int32_t width,
                          const std::vector<CellCode>& position) {
  return conflict_words(conflict, Namer{width + 2, position});
}

}  // namespace akari::explain
