// The explainer's engine: the board with the counts the rules read, kept up
// to date cell by cell, a trail to undo trials, and a queue of the numbers
// and cells to look at again.
//
//   code_    the board's codes (board/board.h). An open cell is UNDECIDED
//            ("free": no value yet, unlit), LIGHT, LIT (no light, lit) or
//            NO_LIGHT (no light, unlit).
//   time_    the id of the step that settled the cell (0 for walls and the
//            position's marks). Ids grow along the walkthrough and on into a
//            trial, so "settled before step s" is time_ < s: the lazy reasons
//            of a trial's chain are read off the board as it is at the end.
//   seg_free_  per segment (a run of open cells between walls, along a row
//            or a column): its free cells. A cell's candidates, the free
//            cells that could still light it, are those of its two segments.
//   seg_rays_  per segment: its free cells beside no number one light short,
//            which only a light's rays can kill (see rules.cpp).
//   lights_, free_   for a numbered wall: its LIGHT and its free neighbours.
//   comp_    per cell: the numbers beside it one light short, which a light
//            there would complete.
//
// What a trial reads is noted (note_read, wake_in_sight), for the records of
// trials that met no contradiction (trials.cpp): every decision that shapes a
// trial, which sites to wake included, reads only what is noted.
//
//   trail_   every code change, so that a trial undoes by popping; records_
//            the steps of the trials under way (a frame per level), found by
//            id when a chain is traced back from its contradiction.
//
// A change wakes the sites whose rules read the cell: the numbered walls in
// the 3x3 block around it and those diagonal to a number in that block, and
// the dark cells in its sight, whose candidates it changed (along a segment
// where a rule could fire at all); when a light leaves a number one light
// short, its free neighbours, the dark cells in their sight and the numbers
// beside them (a light beside that number now completes it). On the walkthrough a woken
// site is looked at once and its easiest steps wait in a heap per tier,
// ordered by first settled cell; inside a trial every step a woken site
// finds is applied at once.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "board/board.h"
#include "explain/explain.h"

namespace akari::explain::detail {

struct Settle {
  std::int32_t cell = 0;
  bool light = false;
};

inline constexpr std::int32_t kMaxSettle = 4;

// The most candidates of a dark cell one light can kill: its rays take one
// in the cell's row and one in its column, and each of the (at most four)
// numbers it completes takes at most two (the number's neighbours the dark
// cell sees, or the cell itself).
inline constexpr std::int32_t kMostKills = 2 + 4 * 2;

// One rule's conclusion at one site, not yet applied. Only free cells are
// listed, in ascending order.
struct Finding {
  Rule rule = Rule::kGuess;
  std::int32_t site = 0;   // the number or dark cell the rule looks at
  std::int32_t other = 0;  // diagonal-pair: the diagonal number
  std::int32_t count = 0;
  std::array<Settle, kMaxSettle> cells{};

  void add(std::int32_t cell, bool light);
  std::int32_t first() const { return cells[0].cell; }
};

// The path's order: first settled cell, then rule, then site.
bool before(const Finding& a, const Finding& b);

struct Broken {
  Fault fault = Fault::kNoCompletion;
  std::int32_t site = 0;
  std::int32_t other = 0;  // kLightsSeeEachOther: the second light
};

// What the rules find at one site: a broken rule, or the easiest finding of
// tier 1 and, when there is none, of tier 2.
struct Evaluation {
  bool broken = false;
  Broken fault;
  std::array<bool, 2> found{};
  std::array<Finding, 2> best{};
};

// A set of tiles of the framed board: what a trial read. A tile is a square
// of cells, as small as keeps the board within 32 x 32 tiles (a single cell
// up to 30 x 30 puzzles), so that a set is 32 words.
struct Region {
  std::array<std::uint32_t, 32> rows{};

  // Tiles tr0..tr1 by tc0..tc1, bounds included.
  void add(std::int32_t tr0, std::int32_t tr1, std::int32_t tc0, std::int32_t tc1);
  void add(const Region& g) {
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] |= g.rows[i];
  }
  bool has(std::int32_t tr, std::int32_t tc) const {
    return (rows[static_cast<std::size_t>(tr)] >> tc & 1u) != 0;
  }
  bool intersects(const Region& g) const {
    for (std::size_t i = 0; i < rows.size(); ++i)
      if ((rows[i] & g.rows[i]) != 0) return true;
    return false;
  }
};

class Reasoner {
 public:
  Reasoner(std::int32_t width, std::int32_t height, const std::vector<CellCode>& position,
           std::int64_t nested_budget);

  // Places the position's marks. False, with `conflict`, when two of its
  // lights see each other.
  bool start(Conflict& conflict);

  enum class Next { kStep, kBroken, kSolved, kNone };

  // Finds the easiest step of a tier up to `max_tier` (at most kNested) and
  // applies it: kStep with `step`. kBroken with `conflict` when the board is
  // broken, kSolved when every open cell is settled, kNone when no such step
  // applies.
  Next next(Tier max_tier, Step& step, Conflict& conflict);

  // Takes no step: kBroken, kSolved, or kNone while cells are still free.
  Next check(Conflict& conflict);

  // Settles the free cell `cell` as a guess and returns the step.
  Step guess(std::int32_t cell, bool light);

  const std::vector<CellCode>& board() const { return code_; }
  std::int32_t first_free() const;
  Cell cell_of(std::int32_t index) const { return {index / stride_, index % stride_}; }

 private:
  struct Undo {
    std::int32_t cell;
    CellCode code;
    std::int32_t time;
  };
  struct Record {
    Finding finding;
    std::int32_t id = 0;
    std::int32_t inner = -1;  // a trial inside a nested trial: its step in inner_steps_
  };
  struct Entry {  // a finding waiting in a heap
    std::int32_t first, rank, site;
    std::uint32_t version;
  };
  struct Change {  // a change on the walkthrough: the cell and its new code
    std::int32_t cell;
    CellCode code;
  };
  // What a trial that met no contradiction read and reached. It still meets
  // none while every change on the walkthrough since is either outside what
  // it read or one of the facts it reached itself (the rules only
  // ever add facts, so facts it reached lead nowhere new). Neither does a
  // trial of any fact it reached: that trial's facts are among these, and so
  // are the cells it reads. So one record serves every fact in it.
  struct TrialFacts {
    Region read;
    std::vector<Change> closure;  // by cell index, with the final codes
    std::int32_t cell = 0;        // the trial's assumption
    bool light = false;
    std::int32_t resumed = 0;  // times taken up again in a row (resume())

    // The trial's fact on `cell`, if it settled it.
    const Change* fact(std::int32_t cell) const;
  };
  struct TrialCache {
    std::shared_ptr<const TrialFacts> facts;
    std::uint32_t seen = 0;      // main_log_ read up to here (a cell changes at most twice)
    std::int32_t verified = -1;  // the walkthrough's last step id when it was known to hold
    // The tile rows and the tile columns where facts->read has a tile: a
    // change outside either is outside what the trial read, told without
    // going to the facts.
    std::uint32_t read_rows = 0, read_columns = 0;
  };
  struct TrialRun {
    std::int32_t cell = 0;  // the assumption
    bool light = false;
    std::int32_t resumed = 0;
    bool contradiction = false;
    bool aborted = false;  // a nested trial ran out of budget
    Step step;             // on a contradiction: the trial step, chain included
    Region read;
    std::vector<Change> closure;  // unless it met a contradiction: the cells it settled
  };
  enum class Scan { kFound, kNone, kOutOfBudget };

  // Board and counts (board_state.cpp).
  bool free(std::int32_t i) const { return code_[i] == UNDECIDED; }
  bool unlit(std::int32_t i) const { return code_[i] == UNDECIDED || code_[i] == NO_LIGHT; }
  bool number(std::int32_t i) const { return code_[i] <= CLUE_4; }
  std::int32_t needs(std::int32_t m) const { return code_[m] - lights_[m]; }
  // The free cells among `i` and the cells in its sight: those that could
  // still light it.
  std::int32_t candidates(std::int32_t i) const {
    return seg_free_[row_id_[i]] + seg_free_[col_id_[i]] - (free(i) ? 1 : 0);
  }
  bool completable(std::int32_t i) const { return comp_[i] > 0; }
  // The candidates of `i` that only a light's rays can kill.
  std::int32_t ray_candidates(std::int32_t i) const {
    return seg_rays_[row_id_[i]] + seg_rays_[col_id_[i]] - (free(i) && comp_[i] == 0 ? 1 : 0);
  }
  // Whether a rule could fire at the dark cell `y`: only-one-source needs one
  // candidate at most; light-would-darken-cell no more than a light can kill,
  // at most two of them only to be killed by its rays, and a free cell that
  // is itself beside a number one light short.
  bool dark_may_fire(std::int32_t y) const {
    const std::int32_t c = candidates(y);
    return c <= 1 || (c <= kMostKills && ray_candidates(y) <= 2 && (!free(y) || completable(y)));
  }
  bool sees(std::int32_t a, std::int32_t b) const {
    return a != b && (row_id_[a] == row_id_[b] || col_id_[a] == col_id_[b]);
  }
  std::array<std::int32_t, 4> around(std::int32_t i) const {
    return {i - stride_, i + 1, i + stride_, i - 1};
  }
  void set(std::int32_t cell, CellCode code, std::int32_t id);
  void place(std::int32_t cell, std::int32_t id);
  void settle(const Finding& finding, std::int32_t id);
  void undo_to(std::size_t mark);
  void wake(std::int32_t site);
  void wake_in_sight(std::int32_t cell);
  void lights_changed(std::int32_t number, std::int32_t needed_before);
  void wake_beside(std::int32_t number);
  void count_completable(std::int32_t number, std::int32_t delta);
  void clear_queue();
  bool counts_hold() const;
  void note(Region& g, std::int32_t r0, std::int32_t r1, std::int32_t c0, std::int32_t c1) const;
  void note_read(std::int32_t site);
  bool in(const Region& g, std::int32_t cell) const {
    return g.has(cell / stride_ / tile_, cell % stride_ / tile_);
  }

  // Rules (rules.cpp).
  void evaluate(std::int32_t site, Evaluation& ev) const;
  void evaluate_number(std::int32_t n, Evaluation& ev) const;
  void evaluate_dark(std::int32_t y, Evaluation& ev) const;
  void starve(std::int32_t n, std::int32_t spare, Evaluation& ev) const;
  void darken(std::int32_t y, Evaluation& ev) const;
  bool completes_beside(std::int32_t x, std::int32_t f, std::int32_t skip) const;
  std::vector<std::int32_t> because(const Finding& f, std::int32_t id) const;
  std::vector<std::int32_t> fault_because(const Broken& b) const;

  // The walkthrough and its trials (trials.cpp).
  bool drain(Conflict& conflict);
  int pop_best(int tier, Finding& out, Conflict& conflict);
  Step apply_main(const Finding& f);
  Step to_step(const Finding& f, std::int32_t id) const;
  Conflict to_conflict(const Broken& b) const;
  std::vector<Cell> to_cells(std::vector<std::int32_t> indices) const;
  Scan scan(bool nested, Step& step);
  bool still_holds(TrialCache& cache) const;
  void remember(std::vector<TrialCache>& cache, TrialRun& run);

  // With `again`, a record of this assumption's trial on an earlier board
  // whose changes of main_log_ before `since` are known to change nothing
  // for it: goes on from where that trial ended instead of starting over
  // (resume()). A contradiction found that way comes without its step.
  TrialRun run_trial(std::int32_t cell, bool light, bool nested, const TrialFacts* again = nullptr,
                     std::uint32_t since = 0);
  bool resume(const TrialFacts& t, std::uint32_t since);
  void wake_around_change(std::int32_t cell);
  bool propagate();
  bool nested_trials(bool& aborted);
  void new_safe_epoch();
  void trace(std::size_t frame, std::int32_t base, TrialRun& run);

  std::int32_t width_, height_, stride_;
  std::int64_t nested_budget_;

  std::vector<CellCode> code_;
  std::vector<std::int32_t> time_, lights_, free_, comp_, seg_free_, seg_rays_;
  std::int32_t free_count_ = 0;

  // Geometry: segment ids (the open cells a wall-free run of a row or column
  // holds see each other), each open cell's segments as extents, numbered
  // walls near each cell, and the open cells in row-major order.
  std::vector<std::int32_t> row_id_, col_id_;
  std::vector<std::int32_t> row_lo_, row_hi_, col_lo_, col_hi_;
  std::vector<std::int32_t> near_start_, near_;
  std::vector<std::int32_t> open_;
  std::vector<std::int32_t> mark_lights_, mark_nones_;  // the position's marks

  std::vector<Undo> trail_;
  std::int32_t next_id_ = 1;
  std::int32_t depth_ = 0;  // 0 on the walkthrough, 1 in a trial, 2 in a trial in a nested one
  bool quiet_ = false;      // set() wakes nothing (resume() putting a trial's end back)

  std::vector<std::int32_t> queue_;
  std::size_t head_ = 0;
  std::vector<std::uint8_t> queued_;

  // The walkthrough: heaps of findings (tier 1, tier 2), each site's version
  // (a heap entry of an older version is dropped), and every change.
  std::array<std::vector<Entry>, 2> heap_;
  std::vector<std::uint32_t> version_;
  std::vector<Change> main_log_;
  struct Tile {
    std::uint8_t row, column;
  };
  std::vector<Tile> main_tiles_;  // the tile of each change in main_log_

  // Trials.
  std::vector<Record> records_;
  std::vector<Step> inner_steps_;
  std::int32_t tile_ = 1;
  Region read_;                       // what the trials under way read
  std::vector<std::uint32_t> noted_;  // the sites whose reads are in read_: == read_epoch_
  std::uint32_t read_epoch_ = 0, epochs_ = 0;
  Region changed_;  // what the outermost trial under way changed
  Broken fault_;
  std::vector<TrialCache> cache_[2];  // trial, nested; index cell * 2 + light
  std::int32_t main_now_ = 0;         // the walkthrough's last step id, during a scan
  // Inside a nested trial: the facts (cell * 2 + light) whose trial is known
  // to meet no contradiction on the nested trial's board as it is now.
  std::vector<std::uint32_t> safe_;
  std::uint32_t safe_epoch_ = 0;
  bool counting_ = false;
  // A nested scan's work: the sites evaluated and the trials run (on an open
  // board a trial settles a whole row and column without evaluating a site,
  // and the n^2 nested trials of each of n^2 trials took n^5 time).
  std::int64_t work_ = 0;
  std::vector<std::uint32_t> mark_;  // trace(): the cells seen, == mark_epoch_
  std::uint32_t mark_epoch_ = 0;
};

}  // namespace akari::explain::detail
