// The trial sweep, in two forms that give the same results and boards:
//
// - trial_sweep_copying: the sweep as first written. Each hypothesis starts
//   from a fresh copy of the board, is propagated by whole rule_sweep passes
//   until one changes nothing, and is judged by a whole has_contradiction.
//
// - trial_sweep_tracked: the same writes in the same order at a small part
//   of the cost, from bookkeeping that says which cells a write can
//   concern. It rests on four facts:
//
//   1. What a rule does at a cell depends only on a small set of cells, its
//      read set: single_source at X reads X's row run and column run (the
//      stretches of open cells through X; walls never change), the wall
//      rules at W read the cells within two rows and two columns of W. And
//      only whether those cells are UNDECIDED, LIGHT or something else
//      matters. So a cell whose read set has not changed that way since its
//      rules last did nothing would do nothing again, and a propagation pass
//      need visit only the cells "pending" because of a write since: a write
//      at Y makes the readers of Y pending in this pass when they come
//      after the cell being worked on, else in the next one. A pass that
//      writes nothing ends the propagation, like the rule_sweep that returns
//      0. The writes, and their order, are those of whole passes.
//
//   2. The board itself is no fixed point of the rules: the sweep has not
//      revisited earlier cells. So the first pass of a hypothesis also
//      visits the "unsettled" cells, those whose rules would act on the
//      board as it stands; every write to the board tests its readers
//      again. (In a propagation, a reader whose rules cannot act is not
//      marked at all: see mark.)
//
//   3. Every condition that has_contradiction reports, once true, stays true
//      under the writes of the solver. So a hypothesis breaks the board iff
//      the board was already broken or a cell written since then, or one
//      whose read set was written, now shows a fault; each write is judged
//      as it is made, and a propagation stops at the first fault, since
//      its answer can no longer change.
//
//   4. The rules are sound, so a hypothesis that agrees with a known
//      solution never breaks and need not be tried (see "The guide").
//
// trial_sweep takes the first form for the smallest boards and the second
// for the rest.
//
// Where this departs from the cost of the sweep as first written (measured
// on janko-530, 100x100, whose printed time was 8.6 s here):
//   - The scratch board is kept as a mirror of the board: every write to the
//     board goes to both, and a hypothesis's writes are logged and undone,
//     instead of one or two whole-board copies per lookahead. The copies
//     themselves would be cheap (2,746 copies of 41,616 bytes: 1.3 ms), but
//     each would also mean rebuilding the run and wall counts of the whole
//     board, where the undo restores only what the hypothesis changed.
//   - Besides the one scratch board, each call takes one block of
//     bookkeeping from malloc (at most about 80 bytes per cell); without it
//     the call works as first written (trial_sweep_copying).
//   - Passes visit pending cells only, no whole has_contradiction is run,
//     and a hypothesis that breaks stops at its first fault: rule-sweep
//     passes 43,477 to 21,630, and 8.6 s to roughly 0.2 s.
//   - The guide (fact 4) skips 1,138 of 3,884 hypotheses: 1.78 to 0.86
//     billion instructions. Constant-factor work since brought the total to
//     0.52 billion instructions, about 50 ms printed.
#include "solver/trial_sweep.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "board/board_memory.h"
#include "solver/clue_rules.h"
#include "solver/contradiction.h"
#include "solver/counters.h"
#include "solver/rules.h"

namespace akari {

namespace {

// ---------------------------------------------------------------------------
// The sweep as first written.

// Adds the UNDECIDED cells on the rays of `index` (up, right, down, left) to
// `count`, the last one seen becoming `candidate`. Stops after a ray once more
// than one has been counted, since no step acts on such a count.
void count_undecided_seen(std::int32_t stride, const CellCode* cells,
                          std::int32_t index, std::int32_t& count,
                          std::int32_t& candidate) {
  for (const std::int32_t step : {-stride, 1, stride, -1}) {
    for (std::int32_t i = index + step; cells[i] > WALL; i += step) {
      if (cells[i] == UNDECIDED) {
        ++count;
        candidate = i;
      }
    }
    if (count > 1) return;
  }
}

// Propagates a hypothesis on the scratch board until the rules find nothing
// more, and tells whether it broke the board.
bool leads_to_contradiction(std::int32_t width, std::int32_t height,
                            std::int32_t stride, CellCode* scratch) {
  do {
    counters::rule_sweep_pass();
  } while (rule_sweep(width, height, stride, scratch) == 1);
  return has_contradiction(width, height, stride, scratch) == 1;
}

// Tries a light, then NO_LIGHT, on the UNDECIDED cell at `index`, each on a
// fresh copy of the board, and writes back the one value left when the other
// breaks the board. Everything else derived on the copy is dropped.
std::int32_t copying_lookahead(std::int32_t width, std::int32_t height,
                               std::int32_t stride, CellCode* cells,
                               std::int32_t byte_size, CellCode* scratch,
                               std::int32_t index) {
  counters::lookahead();
  const auto bytes = static_cast<std::size_t>(byte_size);
  std::memcpy(scratch, cells, bytes);
  place_light(stride, scratch, index);
  if (leads_to_contradiction(width, height, stride, scratch)) {
    cells[index] = NO_LIGHT;
    return 1;
  }
  std::memcpy(scratch, cells, bytes);
  scratch[index] = NO_LIGHT;
  if (leads_to_contradiction(width, height, stride, scratch)) {
    place_light(stride, cells, index);
    return 1;
  }
  return 0;
}

std::int32_t copying_sweep(std::int32_t width, std::int32_t height,
                           std::int32_t stride, CellCode* cells,
                           std::int32_t byte_size, CellCode* scratch) {
  std::int32_t changed = 0;
  for (std::int32_t r = 1; r <= height; ++r) {
    for (std::int32_t c = 1; c <= width; ++c) {
      const std::int32_t index = r * stride + c;
      const CellCode code = cells[index];
      if (code <= CLUE_4) {
        if (apply_clue_rules(stride, cells, index) == 1) changed = 1;
      } else if (code == NO_LIGHT) {
        // Only one UNDECIDED cell left that can light this one: it needs the light.
        std::int32_t count = 0;
        std::int32_t candidate = index;
        count_undecided_seen(stride, cells, index, count, candidate);
        if (count == 1) {
          place_light(stride, cells, candidate);
          changed = 1;
        }
      } else if (code == UNDECIDED) {
        // Seeing no other UNDECIDED cell, it can only be lit by a light of its own.
        std::int32_t count = 1;
        std::int32_t candidate = index;
        count_undecided_seen(stride, cells, index, count, candidate);
        if (count == 1) {
          place_light(stride, cells, index);
          changed = 1;
        } else if (copying_lookahead(width, height, stride, cells, byte_size, scratch,
                                     index) == 1) {
          changed = 1;
        }
      }
    }
  }
  return changed;
}

// ---------------------------------------------------------------------------
// Bit sets over cell indices.

using Word = std::uint64_t;

std::size_t word_of(std::int32_t i) { return static_cast<std::size_t>(i) >> 6; }
Word bit_of(std::int32_t i) { return Word{1} << (i & 63); }
bool test_bit(const Word* bits, std::int32_t i) { return (bits[word_of(i)] & bit_of(i)) != 0; }
void set_bit(Word* bits, std::int32_t i) { bits[word_of(i)] |= bit_of(i); }
void clear_bit(Word* bits, std::int32_t i) { bits[word_of(i)] &= ~bit_of(i); }

// ---------------------------------------------------------------------------
// The bookkeeping of one trial_sweep call.

// Puzzle cells up to which trial_sweep copies instead (see there).
constexpr std::int64_t kCopyingUpTo = 81;

// What a write reads together sits together. (Measured on the 100x100 in
// the cache simulator: first-level data cache misses 8.4 to 6.1 million
// against one array per field; wall-clock time here is too noisy to tell.)
struct CellRuns {
  std::int32_t row_run;     // open cells only
  std::int32_t column_run;  // open cells only
};

struct Counts {
  std::int32_t lights;     // LIGHT cells in a run, or beside a wall, on `work`
  std::int32_t undecided;  // UNDECIDED cells, the same
};

struct Workspace {
  std::int32_t stride = 0;
  std::int32_t first_cell = 0;  // index of the first puzzle cell
  CellCode* board = nullptr;    // the caller's board
  CellCode* work = nullptr;     // the scratch board: the board, plus a hypothesis

  // Runs: the maximal row and column stretches of open cells. Row runs are
  // numbered first, then column runs from first_column_run on.
  std::int32_t first_column_run = 0;
  std::int32_t run_count = 0;
  CellRuns* cell = nullptr;
  std::int32_t* run_first = nullptr;  // per run: its top or left cell
  std::int32_t* run_last = nullptr;   // per run: its bottom or right cell
  Counts* run = nullptr;              // per run
  // Per open cell: bit k set for a numbered wall at neighbour_offset[k]
  // (up, right, down, left).
  std::uint8_t* walls_beside = nullptr;
  std::int32_t neighbour_offset[4] = {};
  Counts* wall = nullptr;             // per numbered wall: its neighbours

  // Unsettled cells: set for every cell whose rules would act on the board
  // as it stands. A bit may stay set after the cell can no longer act.
  Word* unsettled = nullptr;
  // A propagation's pending cells: this pass and the next one.
  Word* pending = nullptr;
  Word* pending_next = nullptr;
  std::size_t words = 0;

  // The writes of the hypothesis being tried: cell and its code before.
  std::int32_t* undo_cell = nullptr;
  CellCode* undo_code = nullptr;
  std::size_t undo_size = 0;

  bool trying = false;        // writes belong to a hypothesis, not to the board
  std::int32_t position = 0;  // while trying: the cell whose rules are running
  bool broken = false;        // `work` holds a contradiction
  bool board_broken = false;  // the board does

  // The guide: a solution that agrees with the board (see find_guide).
  Word* guide = nullptr;
  std::int32_t* run_guide_lights = nullptr;  // per run, while checking it
  bool have_guide = false;
  bool guide_tried = false;
  bool lights_walked = false;  // no LIGHT on the board shares a run with an unlit cell
  std::size_t open_cells = 0;
  std::size_t survivor_writes = 0;  // writes of hypotheses that did not break
};

bool is_dead(const Workspace& ws, std::int32_t run) {
  return ws.run[run].lights == 0 && ws.run[run].undecided == 0;
}

// A NO_LIGHT cell of the dead run whose run across is dead as well: no
// light can reach it any more.
bool dark_cell_in(const Workspace& ws, std::int32_t run) {
  const bool row = run < ws.first_column_run;
  const std::int32_t step = row ? 1 : ws.stride;
  for (std::int32_t i = ws.run_first[run]; i <= ws.run_last[run]; i += step)
    if (ws.work[i] == NO_LIGHT &&
        is_dead(ws, row ? ws.cell[i].column_run : ws.cell[i].row_run))
      return true;
  return false;
}

bool clue_broken(const Workspace& ws, std::int32_t wall) {
  const std::int32_t lights = ws.wall[wall].lights;
  return lights > ws.work[wall] || lights + ws.wall[wall].undecided < ws.work[wall];
}

// Marks one reader of a changed cell, given whether its rules may act now.
// In a propagation it is pending in this pass if it comes after the cell
// whose rules run now, else in the next; a reader that cannot act is left
// out, since only a later write to its read set can change that, and that
// write marks it again. On the board, `may_act` is exact and the reader's
// unsettled bit is set to it.
void mark(Workspace& ws, std::int32_t cell, bool may_act) {
  if (!ws.trying) {
    if (may_act)
      set_bit(ws.unsettled, cell);
    else
      clear_bit(ws.unsettled, cell);
  } else if (may_act) {
    set_bit(cell > ws.position ? ws.pending : ws.pending_next, cell);
  }
}

// single_source at an unlit cell acts only when its two runs hold exactly
// one UNDECIDED cell between them (itself counted once).
bool single_source_may_act(const Workspace& ws, std::int32_t cell) {
  const CellCode code = ws.work[cell];
  if (code < NO_LIGHT) return false;
  return ws.run[ws.cell[cell].row_run].undecided + ws.run[ws.cell[cell].column_run].undecided -
             (code == UNDECIDED ? 1 : 0) ==
         1;
}

// The readers of a run through single_source (whose test is exact). In a
// run with two UNDECIDED cells or more, every cell sees at least two and none
// can act, nor could it before: the count never grows.
// (Tried: a count of unlit cells per run, to skip runs with none. It saved
// 40 million instructions here on the 100x100 and cost 46 million in the
// writes and undo that keep it.)
void mark_run(Workspace& ws, std::int32_t run) {
  if (ws.run[run].undecided > 1) return;
  const std::int32_t step = run < ws.first_column_run ? 1 : ws.stride;
  for (std::int32_t i = ws.run_first[run]; i <= ws.run_last[run]; i += step)
    mark(ws, i, single_source_may_act(ws, i));
}

// A quick test that the wall rules cannot act: every write they make is to
// an UNDECIDED cell, and with a single UNDECIDED neighbour only
// clue_saturated and clue_fill can make one.
bool clue_may_act(const Workspace& ws, std::int32_t wall) {
  const std::int32_t lights = ws.wall[wall].lights;
  const std::int32_t undecided = ws.wall[wall].undecided;
  const CellCode wanted = ws.work[wall];
  // Tried: also ruling out walls where no rule's condition on the counts
  // holds. Fewer walls visited, but no fewer instructions on the 100x100.
  return undecided > 1 || (undecided == 1 && (lights >= wanted || lights + 1 == wanted));
}

// Runs the wall rules without writing and tells whether they would write.
// Up to the first write a rule attempts, it reads what the real run would.
struct DryWrites {
  bool would_write = false;
  void light(std::int32_t, CellCode*, std::int32_t) { would_write = true; }
  bool no_light(const CellCode* cells, std::int32_t index) {
    if (cells[index] == UNDECIDED) would_write = true;
    return false;
  }
};

bool clue_would_act(const Workspace& ws, std::int32_t wall) {
  if (!clue_may_act(ws, wall)) return false;
  DryWrites dry;
  clue_rules::apply(dry, ws.stride, ws.work, wall);
  return dry.would_write;
}

// The numbered walls whose rules a changed cell may set off are those
// beside it. The rules of a wall read cells up to two rows and columns away,
// but beyond its neighbours only to ask whether a cell they would write is
// UNDECIDED; a cell there can only stop being UNDECIDED, which can stop a
// write but never start one. (Marking all 24 cells round, as first written,
// cost 0.17 of the 0.86 billion instructions on the 100x100.) In a
// propagation the quick test is enough; on the board, where the mark is
// kept for every hypothesis to come, the exact one pays.
//
// Changes one cell of `work` (and of the board, unless trying), keeps the
// counts, judges the change for has_contradiction's faults and marks the
// walls beside it. Only a change from UNDECIDED or to LIGHT can make a
// fault: a NO_LIGHT cell turning LIT changes no count and no judgement.
// The readers in the cell's runs are marked by the caller.
void write(Workspace& ws, std::int32_t cell, CellCode code) {
  const CellCode before = ws.work[cell];
  ws.work[cell] = code;
  if (ws.trying) {
    ws.undo_cell[ws.undo_size] = cell;
    ws.undo_code[ws.undo_size] = before;
    ++ws.undo_size;
  } else {
    ws.board[cell] = code;
    if (ws.have_guide && (test_bit(ws.guide, cell) ? code != LIGHT : code == LIGHT))
      ws.have_guide = false;
  }
  const std::int32_t row = ws.cell[cell].row_run;
  const std::int32_t column = ws.cell[cell].column_run;
  if (code == LIGHT) {
    // A light that sees another.
    if (++ws.run[row].lights > 1) ws.broken = true;
    if (++ws.run[column].lights > 1) ws.broken = true;
  }
  if (before == UNDECIDED) {
    // A run that lost its last UNDECIDED cell without a light is dead; a
    // NO_LIGHT cell with both runs dead can never be lit.
    if (--ws.run[row].undecided == 0 && !ws.broken && is_dead(ws, row) &&
        dark_cell_in(ws, row))
      ws.broken = true;
    if (--ws.run[column].undecided == 0 && !ws.broken && is_dead(ws, column) &&
        dark_cell_in(ws, column))
      ws.broken = true;
    for (unsigned near = ws.walls_beside[cell]; near != 0; near &= near - 1) {
      const std::int32_t wall = cell + ws.neighbour_offset[std::countr_zero(near)];
      --ws.wall[wall].undecided;
      if (code == LIGHT) ++ws.wall[wall].lights;
      if (clue_broken(ws, wall)) ws.broken = true;
      mark(ws, wall, ws.trying ? clue_may_act(ws, wall) : clue_would_act(ws, wall));
    }
  }
  if (!ws.trying) ws.board_broken = ws.broken;
}

// place_light, with every changed cell written and its readers marked. The
// walks are those of place_light: up, right, down, left, over LIT, NO_LIGHT
// and UNDECIDED cells. A NO_LIGHT cell turned LIT concerns no reader: no
// rule and no judgement tells it from LIT except at the cell itself, which
// can no longer act. Every cell of a walk shares one run with the light;
// those two runs are marked once, when the walks are done.
void light(Workspace& ws, std::int32_t index) {
  write(ws, index, LIGHT);
  for (const std::int32_t step : {-ws.stride, 1, ws.stride, -1}) {
    const bool along_row = step == 1 || step == -1;
    for (std::int32_t i = index + step; ws.work[i] >= LIT; i += step) {
      const CellCode before = ws.work[i];
      if (before == LIT) continue;
      write(ws, i, LIT);
      if (before != UNDECIDED) continue;
      mark_run(ws, along_row ? ws.cell[i].column_run : ws.cell[i].row_run);
    }
  }
  mark_run(ws, ws.cell[index].row_run);
  mark_run(ws, ws.cell[index].column_run);
}

// An UNDECIDED cell becomes NO_LIGHT.
void no_light(Workspace& ws, std::int32_t index) {
  write(ws, index, NO_LIGHT);
  mark_run(ws, ws.cell[index].row_run);
  mark_run(ws, ws.cell[index].column_run);
}

struct TrackedWrites {
  Workspace& ws;
  void light(std::int32_t, CellCode*, std::int32_t index) { akari::light(ws, index); }
  bool no_light(const CellCode*, std::int32_t index) {
    if (ws.work[index] != UNDECIDED) return false;
    akari::no_light(ws, index);
    return true;
  }
};

// The one UNDECIDED cell of a run that has exactly one.
std::int32_t undecided_in(const Workspace& ws, std::int32_t run) {
  const std::int32_t step = run < ws.first_column_run ? 1 : ws.stride;
  std::int32_t i = ws.run_first[run];
  while (ws.work[i] != UNDECIDED) i += step;
  return i;
}

// single_source at a NO_LIGHT or UNDECIDED cell. The UNDECIDED cells it sees,
// itself included, are those of its two runs, and it is in both.
bool single_source(Workspace& ws, std::int32_t index) {
  const std::int32_t row = ws.cell[index].row_run;
  const std::int32_t column = ws.cell[index].column_run;
  const bool undecided = ws.work[index] == UNDECIDED;
  if (ws.run[row].undecided + ws.run[column].undecided - (undecided ? 1 : 0) != 1)
    return false;
  light(ws, undecided ? index : undecided_in(ws, ws.run[row].undecided == 1 ? row : column));
  return true;
}

// The rules of one cell in a rule_sweep pass; whether they wrote.
bool run_rules(Workspace& ws, std::int32_t index) {
  const CellCode code = ws.work[index];
  if (code <= CLUE_4) {
    TrackedWrites writes{ws};
    return clue_rules::apply(writes, ws.stride, ws.work, index) == 1;
  }
  if (code >= NO_LIGHT) return single_source(ws, index);
  return false;
}

// The next pending cell from `from` on; in the first pass, unsettled cells
// count as pending. -1 when there is none.
std::int32_t next_pending(const Workspace& ws, bool first_pass, std::int32_t from) {
  std::size_t w = word_of(from);
  if (w >= ws.words) return -1;
  Word bits = (ws.pending[w] | (first_pass ? ws.unsettled[w] : 0)) & (~Word{0} << (from & 63));
  while (bits == 0) {
    if (++w == ws.words) return -1;
    bits = ws.pending[w] | (first_pass ? ws.unsettled[w] : 0);
  }
  return static_cast<std::int32_t>(w * 64) + std::countr_zero(bits);
}

// rule_sweep passes over the pending cells until one writes nothing, or
// until the board breaks. Returns whether it broke. The first pass also
// visits the cells whose rules would act on the board, unless `work` is
// known to be a fixed point of the rules but for the pending cells.
bool propagate(Workspace& ws, bool board_may_act = true) {
  if (ws.broken) return true;
  for (bool first_pass = board_may_act;; first_pass = false) {
    counters::rule_sweep_pass();
    bool wrote = false;
    for (std::int32_t x = next_pending(ws, first_pass, ws.first_cell); x >= 0;
         x = next_pending(ws, first_pass, x + 1)) {
      clear_bit(ws.pending, x);
      ws.position = x;
      if (run_rules(ws, x)) {
        wrote = true;
        if (ws.broken) return true;
      }
    }
    if (!wrote) return false;
    Word* next = ws.pending_next;
    ws.pending_next = ws.pending;
    ws.pending = next;
  }
}

// Takes back the logged writes, newest first, down to `mark`, where `work`
// held no contradiction but the board's.
void undo_to(Workspace& ws, std::size_t mark) {
  while (ws.undo_size > mark) {
    --ws.undo_size;
    const std::int32_t cell = ws.undo_cell[ws.undo_size];
    const CellCode before = ws.undo_code[ws.undo_size];
    if (before == UNDECIDED) {
      for (unsigned near = ws.walls_beside[cell]; near != 0;
           near &= near - 1) {
        const std::int32_t wall = cell + ws.neighbour_offset[std::countr_zero(near)];
        ++ws.wall[wall].undecided;
        if (ws.work[cell] == LIGHT) --ws.wall[wall].lights;
      }
    }
    if (ws.work[cell] == LIGHT) {
      --ws.run[ws.cell[cell].row_run].lights;
      --ws.run[ws.cell[cell].column_run].lights;
    }
    if (before == UNDECIDED) {
      ++ws.run[ws.cell[cell].row_run].undecided;
      ++ws.run[ws.cell[cell].column_run].undecided;
    }
    ws.work[cell] = before;
  }
  if (ws.broken && !ws.board_broken) {
    // Cut short: pending cells may be left over.
    std::memset(ws.pending, 0, ws.words * sizeof(Word));
    std::memset(ws.pending_next, 0, ws.words * sizeof(Word));
  }
  ws.broken = ws.board_broken;
}

// Tries a light (or NO_LIGHT) on the UNDECIDED cell at `index`, propagates
// it and tells whether the board broke; `work` is the board again after.
bool hypothesis_breaks(Workspace& ws, std::int32_t index, bool with_light) {
  ws.trying = true;
  ws.position = -1;  // the hypothesis's readers are pending in the first pass
  if (with_light)
    light(ws, index);
  else
    no_light(ws, index);
  const bool broke = propagate(ws);
  if (!broke) ws.survivor_writes += ws.undo_size;
  undo_to(ws, 0);
  ws.trying = false;
  return broke;
}

// ---------------------------------------------------------------------------
// The guide.
//
// The rules are sound: on a board where no LIGHT shares a run with an unlit
// cell (so every light has had its walks), a write of any rule agrees with
// every solution that agrees with the board, where a solution agrees with a
// board when it has a light on each LIGHT cell and none on a LIT or NO_LIGHT
// cell. (single_source needs the runs lit: its one UNDECIDED cell is then
// the only place left for the light that a solution puts on the cell or its
// runs.) A board that agrees with a solution shows none of the faults that
// has_contradiction looks for. So a hypothesis that agrees with a known
// solution never breaks, whatever order the rules run in, and need not be
// tried: the lookahead tries only the other one.
//
// The solution is found on the scratch board before a lookahead, by probing
// with the propagation whose results are kept: each UNDECIDED cell gets a
// light and then NO_LIGHT, and a value that breaks the board decides the
// cell for the other; where probing is stuck, a light is guessed. It is then
// checked from scratch, and every later write to the board is checked
// against it (the proof says none disagrees).
//
// Finding the guide costs about one more propagation per cell, so it pays
// only where hypotheses repeat a long propagation of the board's own pending
// deductions; it is looked for once the hypotheses that survived have
// written as many cells as the board has open ones. Measured on janko-530
// (100x100): 1.78 to 0.86 billion instructions, rule-sweep passes 21,630
// to 12,984; without the guess when probing is stuck, the random boards of
// the tests found a guide 59 times in 2,857 tries instead of 2,349.

// Whether `guide` (bits of its lights) solves the board and agrees with it.
bool guide_holds(Workspace& ws, std::int32_t width, std::int32_t height) {
  const CellCode* board = ws.board;
  for (std::int32_t run = 0; run < ws.run_count; ++run) ws.run_guide_lights[run] = 0;
  for (std::int32_t r = 1; r <= height; ++r) {
    for (std::int32_t c = 1; c <= width; ++c) {
      const std::int32_t i = r * ws.stride + c;
      const bool light = test_bit(ws.guide, i);
      if (light && board[i] < LIGHT) return false;
      if (light ? board[i] == LIT || board[i] == NO_LIGHT : board[i] == LIGHT) return false;
      if (!light) continue;
      ++ws.run_guide_lights[ws.cell[i].row_run];
      ++ws.run_guide_lights[ws.cell[i].column_run];
    }
  }
  // No light sees another, and every open cell is lit.
  for (std::int32_t run = 0; run < ws.run_count; ++run)
    if (ws.run_guide_lights[run] > 1) return false;
  for (std::int32_t r = 1; r <= height; ++r) {
    for (std::int32_t c = 1; c <= width; ++c) {
      const std::int32_t i = r * ws.stride + c;
      if (board[i] >= LIGHT) {
        if (ws.run_guide_lights[ws.cell[i].row_run] + ws.run_guide_lights[ws.cell[i].column_run] == 0)
          return false;
      } else if (board[i] <= CLUE_4) {
        CellCode lights = 0;
        for (const std::int32_t n : {i - ws.stride, i + 1, i + ws.stride, i - 1})
          lights += test_bit(ws.guide, n) ? 1 : 0;
        if (lights != board[i]) return false;
      }
    }
  }
  return true;
}

// Probing with kept results, on `work`; leaves `work` as the board again.
void find_guide(Workspace& ws, std::int32_t width, std::int32_t height) {
  ws.guide_tried = true;
  if (ws.board_broken || !ws.lights_walked) return;
  ws.trying = true;
  ws.position = -1;
  bool consistent = !propagate(ws);
  // Each round decides at least one cell; this bounds the probes of all
  // rounds together.
  std::size_t probes_left = 4 * ws.open_cells + 64;
  for (bool progress = true; consistent && progress;) {
    progress = false;
    for (std::int32_t r = 1; r <= height && consistent; ++r) {
      for (std::int32_t c = 1; c <= width && consistent; ++c) {
        const std::int32_t x = r * ws.stride + c;
        if (ws.work[x] != UNDECIDED) continue;
        if (probes_left < 2) {
          consistent = false;
          break;
        }
        probes_left -= 2;
        const std::size_t mark = ws.undo_size;
        bool decided_light = false;
        ws.position = -1;
        light(ws, x);
        const bool light_breaks = propagate(ws, false);
        undo_to(ws, mark);
        if (!light_breaks) {
          ws.position = -1;
          no_light(ws, x);
          const bool dark_breaks = propagate(ws, false);
          undo_to(ws, mark);
          if (!dark_breaks) continue;
          decided_light = true;
        }
        ws.position = -1;
        if (decided_light)
          light(ws, x);
        else
          no_light(ws, x);
        consistent = !propagate(ws, false);
        progress = true;
      }
    }
    if (consistent && !progress) {
      // Probing is stuck, as on a puzzle with several solutions: guess a
      // light on the first UNDECIDED cell (neither value of which breaks the
      // board now) and go on. A wrong guess only costs the guide.
      for (std::int32_t x = ws.first_cell; x <= height * ws.stride + width; ++x) {
        if (ws.work[x] != UNDECIDED) continue;
        ws.position = -1;
        light(ws, x);
        consistent = !propagate(ws, false);
        progress = true;
        break;
      }
    }
  }
  if (consistent) {
    std::memset(ws.guide, 0, ws.words * sizeof(Word));
    for (std::int32_t r = 1; r <= height; ++r) {
      for (std::int32_t c = 1; c <= width; ++c) {
        const std::int32_t x = r * ws.stride + c;
        if (ws.work[x] == LIGHT) set_bit(ws.guide, x);
      }
    }
  }
  undo_to(ws, 0);
  ws.trying = false;
  ws.have_guide = consistent && guide_holds(ws, width, height);
}

std::int32_t lookahead(Workspace& ws, std::int32_t width, std::int32_t height,
                       std::int32_t index) {
  counters::lookahead();
  if (!ws.guide_tried && ws.survivor_writes > ws.open_cells) find_guide(ws, width, height);
  if (ws.have_guide && !ws.board_broken) {
    // The hypothesis that agrees with the guide holds; try the other.
    if (test_bit(ws.guide, index)) {
      if (!hypothesis_breaks(ws, index, false)) return 0;
      light(ws, index);
    } else {
      if (!hypothesis_breaks(ws, index, true)) return 0;
      no_light(ws, index);
    }
    return 1;
  }
  // On a broken board every hypothesis breaks, the light first.
  if (ws.board_broken || hypothesis_breaks(ws, index, true)) {
    no_light(ws, index);
    return 1;
  }
  if (hypothesis_breaks(ws, index, false)) {
    light(ws, index);
    return 1;
  }
  return 0;
}

std::int32_t tracked_sweep(Workspace& ws, std::int32_t width, std::int32_t height) {
  std::int32_t changed = 0;
  for (std::int32_t r = 1; r <= height; ++r) {
    for (std::int32_t c = 1; c <= width; ++c) {
      const std::int32_t index = r * ws.stride + c;
      const CellCode code = ws.work[index];
      bool acted = false;
      if (code <= CLUE_4) {
        TrackedWrites writes{ws};
        acted = clue_rules::apply(writes, ws.stride, ws.work, index) == 1;
      } else if (code >= NO_LIGHT) {
        // single_source; for an UNDECIDED cell that decides nothing, the
        // lookahead.
        acted = single_source(ws, index);
        if (!acted && code == UNDECIDED) {
          clear_bit(ws.unsettled, index);
          if (lookahead(ws, width, height, index) == 1) changed = 1;
          continue;
        }
      }
      if (acted)
        changed = 1;
      else
        clear_bit(ws.unsettled, index);
    }
  }
  return changed;
}

// Lays out the bookkeeping for `board` in one block from malloc; `scratch`
// becomes the mirror. nullptr when the block cannot be had.
void* open_workspace(Workspace& ws, std::int32_t width, std::int32_t height,
                     std::int32_t stride, CellCode* board, std::int32_t byte_size,
                     CellCode* scratch) {
  const auto cells = static_cast<std::size_t>(byte_size) / sizeof(CellCode);
  std::size_t open = 0;
  for (std::int32_t r = 1; r <= height; ++r)
    for (std::int32_t c = 1; c <= width; ++c) open += board[r * stride + c] >= LIGHT ? 1 : 0;
  const std::size_t runs = 2 * open;
  // Each open cell changes at most twice in a hypothesis: UNDECIDED,
  // NO_LIGHT, LIT.
  const std::size_t undo = 2 * open;
  ws.words = (cells + 63) / 64;
  const std::size_t bytes = 4 * ws.words * sizeof(Word) +
                            cells * (sizeof(CellRuns) + sizeof(Counts) + 1) +
                            runs * (sizeof(Counts) + 3 * sizeof(std::int32_t)) +
                            undo * (sizeof(std::int32_t) + sizeof(CellCode));
  void* block = std::malloc(bytes);
  if (block == nullptr) return nullptr;

  auto* words = static_cast<Word*>(block);
  ws.unsettled = words;
  ws.pending = words + ws.words;
  ws.pending_next = words + 2 * ws.words;
  ws.guide = words + 3 * ws.words;
  std::memset(words, 0, 4 * ws.words * sizeof(Word));
  ws.cell = reinterpret_cast<CellRuns*>(words + 4 * ws.words);
  ws.wall = reinterpret_cast<Counts*>(ws.cell + cells);
  ws.run = reinterpret_cast<Counts*>(ws.wall + cells);
  auto* ints = reinterpret_cast<std::int32_t*>(ws.run + runs);
  ws.run_first = ints;
  ws.run_last = ws.run_first + runs;
  ws.undo_cell = ws.run_last + runs;
  ws.undo_code = ws.undo_cell + undo;
  ws.run_guide_lights = ws.undo_code + undo;
  ws.walls_beside = reinterpret_cast<std::uint8_t*>(ws.run_guide_lights + runs);

  ws.stride = stride;
  ws.first_cell = stride + 1;
  ws.board = board;
  ws.work = scratch;
  std::memcpy(scratch, board, static_cast<std::size_t>(byte_size));
  const std::int32_t offsets[4] = {-stride, 1, stride, -1};
  for (int k = 0; k < 4; ++k) ws.neighbour_offset[k] = offsets[k];

  // Runs and their counts. Row runs take the lower numbers.
  std::int32_t run_count = 0;
  for (std::int32_t r = 1; r <= height; ++r) {
    for (std::int32_t c = 1; c <= width; ++c) {
      const std::int32_t i = r * stride + c;
      ws.walls_beside[i] = 0;
      if (board[i] < LIGHT) continue;
      if (board[i - 1] < LIGHT) {
        ws.run_first[run_count] = i;
        ws.run[run_count].lights = 0;
        ws.run[run_count].undecided = 0;
        ++run_count;
      }
      ws.cell[i].row_run = run_count - 1;
      ws.run_last[run_count - 1] = i;
    }
  }
  ws.first_column_run = run_count;
  for (std::int32_t r = 1; r <= height; ++r) {
    for (std::int32_t c = 1; c <= width; ++c) {
      const std::int32_t i = r * stride + c;
      if (board[i] < LIGHT) continue;
      if (board[i - stride] < LIGHT) {
        ws.run_first[run_count] = i;
        ws.run[run_count].lights = 0;
        ws.run[run_count].undecided = 0;
        ws.cell[i].column_run = run_count++;
      } else {
        ws.cell[i].column_run = ws.cell[i - stride].column_run;
      }
      ws.run_last[ws.cell[i].column_run] = i;
      for (const std::int32_t run : {ws.cell[i].row_run, ws.cell[i].column_run}) {
        if (board[i] == LIGHT) ++ws.run[run].lights;
        if (board[i] == UNDECIDED) ++ws.run[run].undecided;
      }
    }
  }
  // Numbered walls near each open cell, and every cell whose rules may act.
  for (std::int32_t r = 1; r <= height; ++r) {
    for (std::int32_t c = 1; c <= width; ++c) {
      const std::int32_t i = r * stride + c;
      if (board[i] > CLUE_4) continue;
      ws.wall[i].lights = 0;
      ws.wall[i].undecided = 0;
      for (const std::int32_t n : {i - stride, i + 1, i + stride, i - 1}) {
        if (board[n] == LIGHT) ++ws.wall[i].lights;
        if (board[n] == UNDECIDED) ++ws.wall[i].undecided;
      }
      // The wall is at offset k from its neighbour on the other side.
      for (int k = 0; k < 4; ++k) {
        const std::int32_t cell = i - ws.neighbour_offset[k];
        if (board[cell] >= LIGHT) ws.walls_beside[cell] |= static_cast<std::uint8_t>(1u << k);
      }
    }
  }
  for (std::int32_t r = 1; r <= height; ++r) {
    for (std::int32_t c = 1; c <= width; ++c) {
      const std::int32_t i = r * stride + c;
      if (board[i] <= CLUE_4 ? clue_would_act(ws, i) : single_source_may_act(ws, i))
        set_bit(ws.unsettled, i);
    }
  }
  ws.run_count = run_count;
  ws.open_cells = open;
  ws.lights_walked = true;
  for (std::int32_t r = 1; r <= height; ++r) {
    for (std::int32_t c = 1; c <= width; ++c) {
      const std::int32_t i = r * stride + c;
      if (board[i] >= NO_LIGHT &&
          (ws.run[ws.cell[i].row_run].lights > 0 || ws.run[ws.cell[i].column_run].lights > 0))
        ws.lights_walked = false;
    }
  }
  ws.undo_size = 0;
  ws.trying = false;
  ws.board_broken = ws.broken = has_contradiction(width, height, stride, board) == 1;
  return block;
}

}  // namespace

std::int32_t trial_sweep_copying(std::int32_t width, std::int32_t height,
                                 std::int32_t stride, CellCode* cells,
                                 std::int32_t byte_size) {
  counters::trial_sweep();
  CellCode* scratch = allocate_board(byte_size);
  if (scratch == nullptr) return 0;
  const std::int32_t changed = copying_sweep(width, height, stride, cells, byte_size, scratch);
  release_board(scratch);
  return changed;
}

std::int32_t trial_sweep_tracked(std::int32_t width, std::int32_t height,
                                 std::int32_t stride, CellCode* cells,
                                 std::int32_t byte_size) {
  counters::trial_sweep();
  // One scratch board serves every lookahead of the call.
  CellCode* scratch = allocate_board(byte_size);
  if (scratch == nullptr) return 0;
  std::int32_t changed = 0;
  Workspace ws;
  void* bookkeeping = open_workspace(ws, width, height, stride, cells, byte_size, scratch);
  if (bookkeeping != nullptr) {
    changed = tracked_sweep(ws, width, height);
    std::free(bookkeeping);
  } else {
    // Without the bookkeeping the sweep is slower, not different.
    changed = copying_sweep(width, height, stride, cells, byte_size, scratch);
  }
  release_board(scratch);
  return changed;
}

std::int32_t trial_sweep(std::int32_t width, std::int32_t height,
                         std::int32_t stride, CellCode* cells,
                         std::int32_t byte_size) {
  // On the smallest boards the bookkeeping costs more than it saves. Over
  // the published puzzles, against copying: 5x5 x1.96, 6x6 x1.20, 8x8 x1.14
  // the time; 9x9 x0.86 in one run and x1.16 in a longer one; 10x10 x0.74,
  // and less from there on.
  if (width * height <= kCopyingUpTo)
    return trial_sweep_copying(width, height, stride, cells, byte_size);
  return trial_sweep_tracked(width, height, stride, cells, byte_size);
}

}  // namespace akari
