// The explainer's board: geometry, the counts the rules read, changes with
// their undo, and who each change wakes.
#include <algorithm>
#include <cassert>

#include "explain/reasoner.h"

namespace akari::explain::detail {

void Finding::add(std::int32_t cell, bool light) {
  std::int32_t k = count++;
  for (; k > 0 && cells[k - 1].cell > cell; --k) cells[k] = cells[k - 1];
  cells[k] = {cell, light};
}

bool before(const Finding& a, const Finding& b) {
  if (a.first() != b.first()) return a.first() < b.first();
  if (a.rule != b.rule) return a.rule < b.rule;
  return a.site < b.site;
}

void Region::add(std::int32_t tr0, std::int32_t tr1, std::int32_t tc0, std::int32_t tc1) {
  const std::int32_t n = tc1 - tc0 + 1;
  const std::uint32_t bits = (n >= 32 ? ~0u : (1u << n) - 1u) << tc0;
  for (std::int32_t r = tr0; r <= tr1; ++r) rows[static_cast<std::size_t>(r)] |= bits;
}

Reasoner::Reasoner(std::int32_t width, std::int32_t height, const std::vector<CellCode>& position,
                   std::int64_t nested_budget)
    : width_(width), height_(height), stride_(width + 2), nested_budget_(nested_budget) {
  tile_ = (std::max(width, height) + 2 + 31) / 32;
  const std::size_t size = position.size();
  code_.assign(size, WALL);
  time_.assign(size, 0);
  comp_.assign(size, 0);
  noted_.assign(size, 0);
  lights_.assign(size, 0);
  free_.assign(size, 0);
  row_id_.assign(size, -1);
  col_id_.assign(size, -1);
  row_lo_.assign(size, 0);
  row_hi_.assign(size, 0);
  col_lo_.assign(size, 0);
  col_hi_.assign(size, 0);
  queued_.assign(size, 0);
  version_.assign(size, 0);
  mark_.assign(size, 0);

  // Walls keep their codes; every open cell starts free, the marks come in start().
  for (std::int32_t r = 1; r <= height; ++r)
    for (std::int32_t c = 1; c <= width; ++c) {
      const std::int32_t i = r * stride_ + c;
      code_[i] = position[i] <= WALL ? position[i] : UNDECIDED;
      if (code_[i] <= WALL) continue;
      open_.push_back(i);
      if (position[i] == LIGHT) mark_lights_.push_back(i);
      if (position[i] == LIT || position[i] == NO_LIGHT) mark_nones_.push_back(i);
    }
  free_count_ = static_cast<std::int32_t>(open_.size());

  // Segments: a run of open cells between walls, along a row or a column.
  std::int32_t id = 0;
  for (std::int32_t r = 1; r <= height; ++r)
    for (std::int32_t c = 1; c <= width; ++c) {
      const std::int32_t i = r * stride_ + c;
      if (code_[i] <= WALL || row_id_[i] >= 0) continue;
      std::int32_t end = c;
      while (code_[r * stride_ + end + 1] > WALL) ++end;
      for (std::int32_t k = c; k <= end; ++k) {
        row_id_[r * stride_ + k] = id;
        row_lo_[r * stride_ + k] = c;
        row_hi_[r * stride_ + k] = end;
      }
      ++id;
    }
  for (std::int32_t c = 1; c <= width; ++c)
    for (std::int32_t r = 1; r <= height; ++r) {
      const std::int32_t i = r * stride_ + c;
      if (code_[i] <= WALL || col_id_[i] >= 0) continue;
      std::int32_t end = r;
      while (code_[(end + 1) * stride_ + c] > WALL) ++end;
      for (std::int32_t k = r; k <= end; ++k) {
        col_id_[k * stride_ + c] = id;
        col_lo_[k * stride_ + c] = r;
        col_hi_[k * stride_ + c] = end;
      }
      ++id;
    }

  seg_free_.assign(static_cast<std::size_t>(id), 0);
  for (const std::int32_t i : open_) {
    ++seg_free_[row_id_[i]];
    ++seg_free_[col_id_[i]];
    for (const std::int32_t m : around(i))
      if (number(m)) ++free_[m];
  }
  for (std::size_t m = 0; m < size; ++m)
    if (code_[m] == CLUE_1)
      for (const std::int32_t i : around(static_cast<std::int32_t>(m))) ++comp_[i];
  seg_rays_.assign(seg_free_.size(), 0);
  for (const std::int32_t i : open_)
    if (comp_[i] == 0) {
      ++seg_rays_[row_id_[i]];
      ++seg_rays_[col_id_[i]];
    }

  // The numbered walls whose rules read each cell: those in the 3x3 block
  // around it (their own rules, one-spare and the corner cells) and those
  // diagonal to a number in that block (diagonal-pair reads that number's
  // far side).
  near_start_.assign(size + 1, 0);
  std::vector<std::int32_t> found;
  auto block = [&](std::int32_t i, auto&& visit) {
    const std::int32_t r = i / stride_, c = i % stride_;
    for (std::int32_t rr = std::max(1, r - 1); rr <= std::min(height, r + 1); ++rr)
      for (std::int32_t cc = std::max(1, c - 1); cc <= std::min(width, c + 1); ++cc)
        visit(rr * stride_ + cc);
  };
  for (std::size_t i = 0; i < size; ++i) {
    near_start_[i] = static_cast<std::int32_t>(near_.size());
    found.clear();
    block(static_cast<std::int32_t>(i), [&](std::int32_t d) {
      if (!number(d)) return;
      found.push_back(d);
      for (const std::int32_t w :
           {d - stride_ - 1, d - stride_ + 1, d + stride_ - 1, d + stride_ + 1})
        if (number(w)) found.push_back(w);
    });
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    near_.insert(near_.end(), found.begin(), found.end());
  }
  near_start_[size] = static_cast<std::int32_t>(near_.size());
}

bool Reasoner::start(Conflict& conflict) {
  // The marks get id 0, as the walls: settled before every step.
  for (const std::int32_t i : mark_lights_) {
    if (code_[i] == LIT) {  // an earlier mark's light sees it
      std::int32_t other = i;
      for (const std::int32_t step : {-stride_, 1, stride_, -1})
        for (std::int32_t k = i + step; code_[k] > WALL; k += step)
          if (code_[k] == LIGHT) other = k;
      conflict = to_conflict({Fault::kLightsSeeEachOther, std::min(i, other), std::max(i, other)});
      return false;
    }
    place(i, 0);
  }
  for (const std::int32_t i : mark_nones_)
    if (free(i)) set(i, NO_LIGHT, 0);
  trail_.clear();
  for (std::size_t i = 0; i < code_.size(); ++i)
    if (number(static_cast<std::int32_t>(i)) || unlit(static_cast<std::int32_t>(i)))
      wake(static_cast<std::int32_t>(i));
  return true;
}

std::int32_t Reasoner::first_free() const {
  for (const std::int32_t i : open_)
    if (free(i)) return i;
  return -1;
}

void Reasoner::wake(std::int32_t site) {
  if (quiet_ || queued_[site]) return;
  queued_[site] = 1;
  queue_.push_back(site);
}

void Reasoner::clear_queue() {
  for (std::size_t k = head_; k < queue_.size(); ++k) queued_[queue_[k]] = 0;
  queue_.clear();
  head_ = 0;
}

// Wakes the dark cells that see `cell` along its segments, a segment only
// when a rule could fire on it: every cell on a segment has at least the
// segment's candidates, and at least its candidates that only a light's rays
// can kill; with more than one of the first and more than two of the second,
// neither only-one-source nor light-would-darken-cell fires there. The
// decision reads the two segments, which a trial notes as read.
void Reasoner::wake_in_sight(std::int32_t cell) {
  if (quiet_) return;
  auto worth = [&](std::int32_t seg) { return seg_free_[seg] <= 1 || seg_rays_[seg] <= 2; };
  const std::int32_t r = cell / stride_, c = cell % stride_;
  if (depth_ > 0) {
    note(read_, r, r, row_lo_[cell], row_hi_[cell]);
    note(read_, col_lo_[cell], col_hi_[cell], c, c);
  }
  if (worth(row_id_[cell]))
    for (const std::int32_t step : {1, -1})
      for (std::int32_t i = cell + step; code_[i] > WALL; i += step)
        if (unlit(i)) wake(i);
  if (worth(col_id_[cell]))
    for (const std::int32_t step : {stride_, -stride_})
      for (std::int32_t i = cell + step; code_[i] > WALL; i += step)
        if (unlit(i)) wake(i);
}

// Moves the count of numbers one light short beside each neighbour of
// `number` by `delta`, and a free neighbour's place among its segments' ray
// candidates with it.
void Reasoner::count_completable(std::int32_t m, std::int32_t delta) {
  for (const std::int32_t i : around(m)) {
    const bool before = comp_[i] > 0;
    comp_[i] += delta;
    if (!free(i) || before == (comp_[i] > 0)) continue;
    const std::int32_t rays = before ? 1 : -1;
    seg_rays_[row_id_[i]] += rays;
    seg_rays_[col_id_[i]] += rays;
  }
}

// A number's count of lights changed. When it is now one light short, wakes
// what a light beside it could now kill.
void Reasoner::lights_changed(std::int32_t m, std::int32_t before) {
  const std::int32_t now = needs(m);
  if ((before == 1) == (now == 1)) return;
  count_completable(m, now == 1 ? 1 : -1);
  if (now == 1) wake_beside(m);
}

// Wakes what a light beside the number `m` touches: its free neighbours
// (left dark), the dark cells that see them (their candidates), and the
// numbers beside them (starved).
void Reasoner::wake_beside(std::int32_t m) {
  for (const std::int32_t f : around(m)) {
    if (!free(f)) continue;
    wake(f);
    for (const std::int32_t n : around(f))
      if (number(n)) wake(n);
    wake_in_sight(f);
  }
}

void Reasoner::set(std::int32_t cell, CellCode code, std::int32_t id) {
  const CellCode old = code_[cell];
  trail_.push_back({cell, old, time_[cell]});
  code_[cell] = code;
  if (old == UNDECIDED) {
    time_[cell] = id;
    --free_count_;
    --seg_free_[row_id_[cell]];
    --seg_free_[col_id_[cell]];
    if (comp_[cell] == 0) {
      --seg_rays_[row_id_[cell]];
      --seg_rays_[col_id_[cell]];
    }
    for (const std::int32_t m : around(cell))
      if (number(m)) --free_[m];
    wake_in_sight(cell);
  }
  if (code == LIGHT)
    for (const std::int32_t m : around(cell))
      if (number(m)) {
        const std::int32_t before = needs(m);
        ++lights_[m];
        lights_changed(m, before);
      }
  if (unlit(cell)) wake(cell);
  for (std::int32_t k = near_start_[cell]; k < near_start_[cell + 1]; ++k) wake(near_[k]);

  const std::int32_t tr = cell / stride_ / tile_, tc = cell % stride_ / tile_;
  if (depth_ == 0) {
    main_log_.push_back({cell, code});
    main_tiles_.push_back({static_cast<std::uint8_t>(tr), static_cast<std::uint8_t>(tc)});
  } else {
    const std::uint32_t bit = 1u << tc;
    read_.rows[static_cast<std::size_t>(tr)] |= bit;
    if (depth_ == 1) changed_.rows[static_cast<std::size_t>(tr)] |= bit;
  }
}

void Reasoner::place(std::int32_t cell, std::int32_t id) {
  set(cell, LIGHT, id);
  for (const std::int32_t step : {-stride_, 1, stride_, -1})
    for (std::int32_t i = cell + step; code_[i] > WALL; i += step)
      if (unlit(i)) set(i, LIT, id);
}

void Reasoner::settle(const Finding& f, std::int32_t id) {
  for (std::int32_t k = 0; k < f.count; ++k) {
    const Settle& s = f.cells[k];
    if (!free(s.cell)) continue;  // an earlier light of the same step lit it
    if (s.light)
      place(s.cell, id);
    else
      set(s.cell, NO_LIGHT, id);
  }
}

void Reasoner::undo_to(std::size_t mark) {
  while (trail_.size() > mark) {
    const Undo u = trail_.back();
    trail_.pop_back();
    if (code_[u.cell] == LIGHT)
      for (const std::int32_t m : around(u.cell))
        if (number(m)) {
          const std::int32_t before = needs(m);
          --lights_[m];
          if ((before == 1) != (needs(m) == 1)) count_completable(m, before == 1 ? -1 : 1);
        }
    if (u.code == UNDECIDED) {
      ++free_count_;
      ++seg_free_[row_id_[u.cell]];
      ++seg_free_[col_id_[u.cell]];
      if (comp_[u.cell] == 0) {
        ++seg_rays_[row_id_[u.cell]];
        ++seg_rays_[col_id_[u.cell]];
      }
      for (const std::int32_t m : around(u.cell))
        if (number(m)) ++free_[m];
    }
    code_[u.cell] = u.code;
    time_[u.cell] = u.time;
  }
}

// Debug builds: the maintained counts against a count from scratch.
bool Reasoner::counts_hold() const {
  std::vector<std::int32_t> seg_free(seg_free_.size(), 0), seg_rays(seg_rays_.size(), 0);
  std::int32_t free_count = 0;
  for (const std::int32_t i : open_) {
    std::int32_t comp = 0;
    for (const std::int32_t m : around(i))
      if (number(m) && needs(m) == 1) ++comp;
    if (comp != comp_[i]) return false;
    if (!free(i)) continue;
    ++free_count;
    ++seg_free[row_id_[i]];
    ++seg_free[col_id_[i]];
    if (comp == 0) {
      ++seg_rays[row_id_[i]];
      ++seg_rays[col_id_[i]];
    }
  }
  for (std::int32_t m = 0; m < static_cast<std::int32_t>(code_.size()); ++m) {
    if (!number(m)) continue;
    std::int32_t t = 0, u = 0;
    for (const std::int32_t i : around(m)) {
      t += code_[i] == LIGHT ? 1 : 0;
      u += free(i) ? 1 : 0;
    }
    if (t != lights_[m] || u != free_[m]) return false;
  }
  return free_count == free_count_ && seg_free == seg_free_ && seg_rays == seg_rays_;
}

void Reasoner::note(Region& g, std::int32_t r0, std::int32_t r1, std::int32_t c0,
                    std::int32_t c1) const {
  g.add(std::max(0, r0) / tile_, std::min(height_ + 1, r1) / tile_, std::max(0, c0) / tile_,
        std::min(width_ + 1, c1) / tile_);
}

// Everything the rules at `site` read (see rules.cpp), noted once per trial:
// a number's rules stay within three rows and columns. A dark cell's first
// test (dark_may_fire) reads its two segments and the numbers beside it;
// when it passes, the rules read its sight and what lies within two cells of
// it.
void Reasoner::note_read(std::int32_t site) {
  const std::int32_t r = site / stride_, c = site % stride_;
  if (number(site)) {
    if (noted_[site] == read_epoch_) return;
    noted_[site] = read_epoch_;
    note(read_, r - 3, r + 3, c - 3, c + 3);
  } else if (dark_may_fire(site)) {
    if (noted_[site] == read_epoch_) return;
    noted_[site] = read_epoch_;
    note(read_, r - 2, r + 2, row_lo_[site] - 2, row_hi_[site] + 2);
    note(read_, col_lo_[site] - 2, col_hi_[site] + 2, c - 2, c + 2);
  } else {
    note(read_, r - 2, r + 2, c - 2, c + 2);
    note(read_, r, r, row_lo_[site], row_hi_[site]);
    note(read_, col_lo_[site], col_hi_[site], c, c);
  }
}

}  // namespace akari::explain::detail
