// The walkthrough's choice of step, and the trials of tiers 3 and 4.
//
// Tiers 1 and 2 come from the heaps the woken sites fill. When both are
// empty, the trial scan tries each free cell in row-major order, a light
// first, then none, and takes the first assumption that tiers 1-2 carry to a
// contradiction. A trial that meets none is remembered with the region of
// cells it read and the facts it reached, under each of those facts (see
// TrialFacts); while no later step changes a cell it read, other than to one
// of those facts, no trial of them meets a contradiction and none is run.
// A nested trial first does what a trial does, then runs trials inside its
// assumption until they stop settling cells; an inner trial whose record
// read nothing the assumption changed runs as it did on the walkthrough, and
// is skipped, and so is one of a fact an inner trial reached since the last
// change. A trial whose record a change did reach is taken up where it ended
// on the board as it is now, rather than run again from its assumption.
#include <algorithm>
#include <cassert>
#include <tuple>

#include "explain/reasoner.h"

namespace akari::explain::detail {

std::vector<Cell> Reasoner::to_cells(std::vector<std::int32_t> indices) const {
  std::sort(indices.begin(), indices.end());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  std::vector<Cell> out;
  out.reserve(indices.size());
  for (const std::int32_t i : indices) out.push_back(cell_of(i));
  return out;
}

Conflict Reasoner::to_conflict(const Broken& b) const {
  Conflict c;
  c.fault = b.fault;
  if (b.fault == Fault::kLightsSeeEachOther)
    c.subject = {cell_of(b.site), cell_of(b.other)};
  else if (b.fault != Fault::kNoCompletion)
    c.subject = {cell_of(b.site)};
  c.because = to_cells(fault_because(b));
  return c;
}

Step Reasoner::to_step(const Finding& f, std::int32_t id) const {
  Step s;
  s.rule = f.rule;
  s.tier = rule_tier(f.rule);
  for (std::int32_t k = 0; k < f.count; ++k)
    s.cells.push_back({cell_of(f.cells[k].cell), f.cells[k].light});
  s.subject = {cell_of(f.site)};
  if (f.rule == Rule::kDiagonalPair) s.subject.push_back(cell_of(f.other));
  s.because = to_cells(because(f, id));
  return s;
}

namespace {

// How many times in a row a trial is taken up again (resume()) before it
// runs afresh: what a trial read only grows as it is taken up, and so do the
// changes that make it run again; a fresh run reads only what the board now
// needs. (On a 100x100 board of corridors: 1.0 s with 20, 5.8 s without a
// bound.)
constexpr std::int32_t kResumes = 20;

// Whether the code `a` says what `b` says, or more: lit where `b` has only
// no light.
bool at_least(CellCode a, CellCode b) { return a == b || (a == LIT && b == NO_LIGHT); }

template <typename E>
bool later(const E& a, const E& b) {
  return std::tie(a.first, a.rank, a.site) > std::tie(b.first, b.rank, b.site);
}

}  // namespace

// Looks at every woken site. A broken rule can only be at a site the change
// that broke it woke, so the first broken one in row-major order is among
// them: that one is reported.
bool Reasoner::drain(Conflict& conflict) {
  assert(counts_hold());
  bool broken = false;
  Broken first;
  while (head_ < queue_.size()) {
    const std::int32_t site = queue_[head_++];
    queued_[site] = 0;
    if (!number(site) && !unlit(site)) continue;  // lit since it was woken
    Evaluation ev;
    evaluate(site, ev);
    if (ev.broken) {
      if (!broken || ev.fault.site < first.site) first = ev.fault;
      broken = true;
    }
    if (broken) continue;
    ++version_[site];
    for (int t = 0; t < 2; ++t) {
      if (!ev.found[t]) continue;
      heap_[t].push_back(
          {ev.best[t].first(), static_cast<std::int32_t>(ev.best[t].rule), site, version_[site]});
      std::push_heap(heap_[t].begin(), heap_[t].end(), later<Entry>);
    }
  }
  clear_queue();
  if (broken) conflict = to_conflict(first);
  return !broken;
}

// The easiest finding of a tier: 1 with `out`, 0 when there is none, -1 when
// the board is broken, 2 when a finding of tier 1 turned up instead.
//
// An entry is checked against its site again before it is taken: a cell the
// site's step would settle may have been settled by a step elsewhere that
// did not wake the site.
int Reasoner::pop_best(int tier, Finding& out, Conflict& conflict) {
  auto& heap = heap_[tier];
  while (!heap.empty()) {
    const Entry e = heap.front();
    std::pop_heap(heap.begin(), heap.end(), later<Entry>);
    heap.pop_back();
    if (e.version != version_[e.site]) continue;
    Evaluation ev;
    evaluate(e.site, ev);
    if (ev.broken) {
      conflict = to_conflict(ev.fault);
      return -1;
    }
    if (ev.found[tier] && ev.best[tier].first() == e.first &&
        static_cast<std::int32_t>(ev.best[tier].rule) == e.rank) {
      out = ev.best[tier];
      return 1;
    }
    ++version_[e.site];
    for (int t = 0; t < 2; ++t) {
      if (!ev.found[t]) continue;
      heap_[t].push_back({ev.best[t].first(), static_cast<std::int32_t>(ev.best[t].rule), e.site,
                          version_[e.site]});
      std::push_heap(heap_[t].begin(), heap_[t].end(), later<Entry>);
    }
    if (tier == 1 && ev.found[0]) return 2;
  }
  return 0;
}

Step Reasoner::apply_main(const Finding& f) {
  const std::int32_t id = next_id_++;
  settle(f, id);
  wake(f.site);
  return to_step(f, id);
}

Step Reasoner::guess(std::int32_t cell, bool light) {
  Finding f;
  f.rule = Rule::kGuess;
  f.site = cell;
  f.add(cell, light);
  settle(f, next_id_++);
  Step s;
  s.rule = Rule::kGuess;
  s.tier = Tier::kGuess;
  s.cells = {{cell_of(cell), light}};
  return s;
}

Reasoner::Next Reasoner::check(Conflict& conflict) {
  if (!drain(conflict)) return Next::kBroken;
  if (free_count_ > 0) return Next::kNone;
  for (const std::int32_t i : open_)
    if (code_[i] == NO_LIGHT) {
      conflict = to_conflict({Fault::kCellUnlit, i, 0});
      return Next::kBroken;
    }
  return Next::kSolved;
}

Reasoner::Next Reasoner::next(Tier max_tier, Step& step, Conflict& conflict) {
  for (;;) {
    if (const Next c = check(conflict); c != Next::kNone) return c;
    Finding f;
    int found = pop_best(0, f, conflict);
    if (found < 0) return Next::kBroken;
    if (found == 1) {
      step = apply_main(f);
      return Next::kStep;
    }
    if (max_tier < Tier::kPattern) return Next::kNone;
    found = pop_best(1, f, conflict);
    if (found < 0) return Next::kBroken;
    if (found == 2) continue;
    if (found == 1) {
      step = apply_main(f);
      return Next::kStep;
    }
    for (const bool nested : {false, true}) {
      if (max_tier < (nested ? Tier::kNested : Tier::kTrial)) return Next::kNone;
      const Scan s = scan(nested, step);
      if (s == Scan::kFound) return Next::kStep;
      if (s == Scan::kOutOfBudget) return Next::kNone;
    }
    return Next::kNone;
  }
}

const Reasoner::Change* Reasoner::TrialFacts::fact(std::int32_t cell) const {
  const auto it = std::lower_bound(closure.begin(), closure.end(), cell,
                                   [](const Change& a, std::int32_t c) { return a.cell < c; });
  return it != closure.end() && it->cell == cell ? &*it : nullptr;
}

bool Reasoner::still_holds(TrialCache& e) const {
  if (!e.facts) return false;
  const TrialFacts& t = *e.facts;
  for (; e.seen < main_log_.size(); ++e.seen) {
    const Tile tile = main_tiles_[e.seen];
    if ((e.read_rows >> tile.row & 1u) == 0 || (e.read_columns >> tile.column & 1u) == 0 ||
        !t.read.has(tile.row, tile.column))
      continue;
    const Change& ch = main_log_[e.seen];
    // The same fact as the trial's, or less.
    const Change* f = t.fact(ch.cell);
    if (f == nullptr || !at_least(f->code, ch.code)) return false;
  }
  return true;
}

// Files a trial that met no contradiction under every fact it reached on a
// cell still free on the walkthrough, its own assumption included.
void Reasoner::remember(std::vector<TrialCache>& cache, TrialRun& run) {
  auto facts = std::make_shared<TrialFacts>();
  facts->read = run.read;
  facts->closure = std::move(run.closure);
  std::uint32_t rows = 0, columns = 0;
  for (std::size_t r = 0; r < facts->read.rows.size(); ++r) {
    if (facts->read.rows[r] != 0) rows |= 1u << r;
    columns |= facts->read.rows[r];
  }
  facts->cell = run.cell;
  facts->light = run.light;
  facts->resumed = run.resumed;
  for (const Change& c : facts->closure) {
    if (!free(c.cell)) continue;
    TrialCache& e = cache[static_cast<std::size_t>(c.cell) * 2 + (c.code == LIGHT)];
    e.facts = facts;
    e.seen = static_cast<std::uint32_t>(main_log_.size());
    e.verified = main_now_;
    e.read_rows = rows;
    e.read_columns = columns;
  }
}

Reasoner::Scan Reasoner::scan(bool nested, Step& step) {
  main_now_ = next_id_ - 1;
  auto& cache = cache_[nested ? 1 : 0];
  // Taken on the first scan that needs them: most walkthroughs need none.
  cache.resize(code_.size() * 2);
  if (nested) safe_.resize(code_.size() * 2, 0);
  counting_ = nested;
  work_ = 0;
  Scan result = Scan::kNone;
  for (const std::int32_t x : open_) {
    if (!free(x) || result != Scan::kNone) continue;
    for (const bool light : {true, false}) {
      TrialCache& e = cache[static_cast<std::size_t>(x) * 2 + light];
      if (e.verified == main_now_ || still_holds(e)) {
        e.verified = main_now_;
        continue;
      }
      // The trial this fact was filed under, taken up where it ended: when
      // it still meets no contradiction, neither does this one. Much cheaper
      // than starting over where a trial's lights run along whole rows and
      // columns, which nearly every step crosses.
      if (!nested && e.facts && e.facts->resumed < kResumes) {
        const std::shared_ptr<const TrialFacts> record = e.facts;
        TrialRun again = run_trial(record->cell, record->light, false, record.get(), e.seen);
        if (!again.contradiction) {
          remember(cache, again);
          if (e.verified == main_now_) continue;
        }
      }
      TrialRun run = run_trial(x, light, nested);
      if (run.aborted) {
        result = Scan::kOutOfBudget;
        break;
      }
      if (!run.contradiction) {
        remember(cache, run);
        continue;
      }
      Finding f;
      f.rule = run.step.rule;
      f.site = x;
      f.add(x, !light);
      settle(f, next_id_++);
      step = std::move(run.step);
      result = Scan::kFound;
      break;
    }
  }
  counting_ = false;
  return result;
}

Reasoner::TrialRun Reasoner::run_trial(std::int32_t x, bool light, bool nested,
                                       const TrialFacts* again, std::uint32_t since) {
  TrialRun run;
  run.cell = x;
  run.light = light;
  run.resumed = again ? again->resumed + 1 : 0;
  if (counting_) ++work_;
  const std::size_t trail_mark = trail_.size();
  const std::size_t frame = records_.size();
  const std::size_t inner_mark = inner_steps_.size();
  const std::int32_t saved_id = next_id_;
  const Region saved_read = read_;
  const Region saved_changed = changed_;
  read_ = again ? again->read : Region{};
  if (depth_ == 0) changed_ = Region{};
  const std::uint32_t saved_epoch = read_epoch_;
  if (++epochs_ == 0) {
    std::fill(noted_.begin(), noted_.end(), 0);
    epochs_ = 1;
  }
  read_epoch_ = epochs_;
  ++depth_;

  const std::int32_t base = next_id_++;
  Record assumption;
  assumption.finding.rule = nested ? Rule::kNestedTrial : Rule::kTrial;
  assumption.finding.site = x;
  assumption.finding.add(x, light);
  assumption.id = base;
  records_.push_back(assumption);
  bool holds = true;
  if (again) {
    holds = resume(*again, since);
  } else {
    if (light)
      place(x, base);
    else
      set(x, NO_LIGHT, base);
    holds = propagate();
  }
  if (holds && nested) holds = nested_trials(run.aborted);
  if (!holds) {
    run.contradiction = true;
    if (!again) trace(frame, base, run);
  }
  run.read = read_;
  if (!run.contradiction && !run.aborted && depth_ == 2) {
    // Inside a nested trial: no trial of a fact this one reached meets a
    // contradiction either, while the nested trial's board stays as it is.
    for (std::size_t k = trail_mark; k < trail_.size(); ++k)
      if (trail_[k].code == UNDECIDED)
        safe_[static_cast<std::size_t>(trail_[k].cell) * 2 + (code_[trail_[k].cell] == LIGHT)] =
            safe_epoch_;
  }
  if (!run.contradiction && !run.aborted && depth_ == 1) {
    // The trail holds the assumption's own cell too.
    run.closure.reserve(trail_.size() - trail_mark);
    for (std::size_t k = trail_mark; k < trail_.size(); ++k)
      run.closure.push_back({trail_[k].cell, code_[trail_[k].cell]});
    // A trial taken up again puts its old closure back first, in order.
    const auto by_cell = [](const Change& a, const Change& b) { return a.cell < b.cell; };
    const auto sorted = std::is_sorted_until(run.closure.begin(), run.closure.end(), by_cell);
    std::sort(sorted, run.closure.end(), by_cell);
    std::inplace_merge(run.closure.begin(), sorted, run.closure.end(), by_cell);
    run.closure.erase(
        std::unique(run.closure.begin(), run.closure.end(),
                    [](const Change& a, const Change& b) { return a.cell == b.cell; }),
        run.closure.end());
  }

  clear_queue();
  assert(counts_hold());
  undo_to(trail_mark);
  records_.resize(frame);
  inner_steps_.resize(inner_mark);
  next_id_ = saved_id;
  --depth_;
  read_ = saved_read;
  read_epoch_ = saved_epoch;
  if (depth_ > 0) read_.add(run.read);
  changed_ = saved_changed;
  return run;
}

// Puts the end of an earlier trial of the same assumption (the frame's base
// id) back on the board, waking nothing: on the board it ran on, no rule
// could fire there any more. Then wakes what each change of the walkthrough
// since, inside what the trial read, changed for the rules (a change outside
// it shaped nothing the trial did), and goes on. The rules only ever add
// facts, so this ends where starting over would. False at a contradiction,
// and when the board now has a light where the trial had none, or the
// reverse.
bool Reasoner::resume(const TrialFacts& t, std::uint32_t since) {
  const std::int32_t base = records_.back().id;
  bool holds = true;
  quiet_ = true;
  for (const Change& c : t.closure) {
    const CellCode now = code_[c.cell];
    if (at_least(now, c.code)) continue;
    if (now != UNDECIDED && !at_least(c.code, now)) {
      holds = false;
      break;
    }
    set(c.cell, c.code, base);
  }
  quiet_ = false;
  if (!holds) return false;
  for (std::size_t k = since; k < main_log_.size(); ++k) {
    const Tile tile = main_tiles_[k];
    if (!t.read.has(tile.row, tile.column)) continue;
    const Change& ch = main_log_[k];
    // The trial had that fact already, or more.
    const Change* f = t.fact(ch.cell);
    if (f != nullptr && at_least(f->code, ch.code)) continue;
    wake_around_change(ch.cell);
  }
  return propagate();
}

// Wakes at least what set() and lights_changed() wake when `cell` changes,
// judged on the board as it is now.
void Reasoner::wake_around_change(std::int32_t cell) {
  if (unlit(cell)) wake(cell);
  wake_in_sight(cell);
  for (std::int32_t k = near_start_[cell]; k < near_start_[cell + 1]; ++k) wake(near_[k]);
  for (const std::int32_t m : around(cell))
    if (number(m)) wake_beside(m);
}

// Tiers 1-2 inside a trial: every finding of a woken site is applied at once.
// False, with fault_, at the first broken rule.
bool Reasoner::propagate() {
  while (head_ < queue_.size()) {
    const std::int32_t site = queue_[head_++];
    queued_[site] = 0;
    if (!number(site) && !unlit(site)) continue;  // lit since it was woken
    note_read(site);
    if (counting_) ++work_;
    Evaluation ev;
    evaluate(site, ev);
    if (ev.broken) {
      fault_ = ev.fault;
      clear_queue();
      return false;
    }
    const Finding* f = ev.found[0] ? &ev.best[0] : ev.found[1] ? &ev.best[1] : nullptr;
    if (f == nullptr) continue;
    Record r;
    r.finding = *f;
    r.id = next_id_++;
    records_.push_back(r);
    settle(*f, r.id);
    wake(site);
  }
  clear_queue();
  return true;
}

// Trials inside a nested trial's assumption (the frame from `mark`), until a
// contradiction (false) or a pass that settles nothing (true). `aborted`
// when the scan's budget runs out first.
bool Reasoner::nested_trials(bool& aborted) {
  bool progress = true;
  while (progress) {
    progress = false;
    new_safe_epoch();
    for (const std::int32_t y : open_) {
      if (!free(y)) continue;
      for (const bool light : {true, false}) {
        if (work_ > nested_budget_) {
          aborted = true;
          return true;
        }
        const std::size_t literal = static_cast<std::size_t>(y) * 2 + light;
        if (safe_[literal] == safe_epoch_) continue;
        const TrialCache& e = cache_[0][literal];
        if (e.verified == main_now_ && !e.facts->read.intersects(changed_)) {
          read_.add(e.facts->read);
          continue;
        }
        TrialRun inner = run_trial(y, light, false);
        if (!inner.contradiction) continue;
        Record r;
        r.finding.rule = Rule::kTrial;
        r.finding.site = y;
        r.finding.add(y, !light);
        r.id = next_id_++;
        r.inner = static_cast<std::int32_t>(inner_steps_.size());
        inner_steps_.push_back(std::move(inner.step));
        records_.push_back(r);
        settle(r.finding, r.id);
        if (!propagate()) return false;
        new_safe_epoch();
        progress = true;
        break;
      }
    }
  }
  return true;
}

void Reasoner::new_safe_epoch() {
  if (++safe_epoch_ == 0) {
    std::fill(safe_.begin(), safe_.end(), 0);
    safe_epoch_ = 1;
  }
}

// The trial of the frame from `frame` met fault_: keeps of its steps those
// the contradiction rests on, following each step's reasons back to the
// assumption (id `base`); the cells settled before the trial that they rest
// on become the trial step's reasons.
void Reasoner::trace(std::size_t frame, std::int32_t base, TrialRun& run) {
  if (++mark_epoch_ == 0) {
    std::fill(mark_.begin(), mark_.end(), 0);
    mark_epoch_ = 1;
  }
  Conflict conflict = to_conflict(fault_);
  std::vector<std::int32_t> work = fault_because(fault_);
  work.push_back(fault_.site);
  std::vector<char> needed(records_.size() - frame, 0);
  std::vector<std::int32_t> outside;
  const auto first = records_.begin() + static_cast<std::ptrdiff_t>(frame);
  while (!work.empty()) {
    const std::int32_t c = work.back();
    work.pop_back();
    if (mark_[c] == mark_epoch_) continue;
    mark_[c] = mark_epoch_;
    if (number(c)) {
      outside.push_back(c);
      continue;
    }
    if (code_[c] <= WALL || free(c) || time_[c] == base) continue;
    if (time_[c] < base) {
      outside.push_back(c);
      continue;
    }
    const auto it = std::lower_bound(first, records_.end(), time_[c],
                                     [](const Record& r, std::int32_t id) { return r.id < id; });
    const std::size_t k = static_cast<std::size_t>(it - first);
    if (needed[k]) continue;
    needed[k] = 1;
    if (it->inner >= 0) {
      for (const Cell& b : inner_steps_[static_cast<std::size_t>(it->inner)].because)
        work.push_back(b.row * stride_ + b.column);
    } else {
      const std::vector<std::int32_t> why = because(it->finding, it->id);
      work.insert(work.end(), why.begin(), why.end());
    }
  }

  Step& s = run.step;
  const Settle& a = records_[frame].finding.cells[0];
  s.rule = records_[frame].finding.rule;
  s.tier = rule_tier(s.rule);
  s.cells = {{cell_of(a.cell), !a.light}};
  for (std::size_t k = 1; k < needed.size(); ++k) {
    if (!needed[k]) continue;
    const Record& r = records_[frame + k];
    s.chain.push_back(r.inner >= 0 ? inner_steps_[static_cast<std::size_t>(r.inner)]
                                   : to_step(r.finding, r.id));
  }
  s.because = to_cells(std::move(outside));
  s.conflict = std::move(conflict);
}

}  // namespace akari::explain::detail
