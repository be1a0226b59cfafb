// The rules of tiers 1 and 2, each at the site it looks at (a numbered wall
// or a dark cell), and the cells each step rests on.
//
// Tier 2's "a light here would at once ..." rules take, as the immediate
// effect of a light on a free cell X, its rays (the free cells in its sight
// get lit) and the numbers it completes (a number next to X one light short
// takes no more: its other free neighbours hold none). Those effects "kill"
// a free cell: it can no longer hold a light.
//   - Starving a number N with k lights to go and u free neighbours
//     (spare s = u - k >= 1): X kills more than s of them. Rays alone kill
//     at most two, from the corner cell between them (one-spare's case); the
//     other killers complete a number beside a free neighbour of N, so every
//     killer lies within three rows and columns of N.
//   - Darkening a dark cell Y: X kills every candidate of Y (Y itself when
//     free, which only a completed number can kill) without lighting Y. Rays
//     kill at most one candidate in Y's row and one in its column, at the
//     corner cell that sees both; every other killer completes a number
//     beside a candidate.
// So each rule looks at a handful of cells around its site.
#include <algorithm>

#include "explain/reasoner.h"

namespace akari::explain::detail {

namespace {

// A short list of distinct cells.
struct Candidates {
  std::array<std::int32_t, 4 * kMostKills * 3> cells{};
  std::int32_t count = 0;
  void add(std::int32_t cell) {
    for (std::int32_t k = 0; k < count; ++k)
      if (cells[k] == cell) return;
    if (count < static_cast<std::int32_t>(cells.size())) cells[count++] = cell;
  }
};

bool adjacent(std::int32_t a, std::int32_t b, std::int32_t stride) {
  const std::int32_t d = a > b ? a - b : b - a;
  return d == 1 || d == stride;
}

void consider(Evaluation& ev, int tier, const Finding& f) {
  if (f.count == 0) return;
  if (!ev.found[tier] || before(f, ev.best[tier])) {
    ev.found[tier] = true;
    ev.best[tier] = f;
  }
}

}  // namespace

void Reasoner::evaluate(std::int32_t site, Evaluation& ev) const {
  ev = Evaluation{};
  if (number(site))
    evaluate_number(site, ev);
  else if (code_[site] > WALL && unlit(site))
    evaluate_dark(site, ev);
}

// Whether a light on x completes a number (other than `skip`) beside the
// free cell f, which then holds none.
bool Reasoner::completes_beside(std::int32_t x, std::int32_t f, std::int32_t skip) const {
  for (const std::int32_t m : around(x))
    if (m != skip && number(m) && needs(m) == 1 && adjacent(m, f, stride_)) return true;
  return false;
}

void Reasoner::evaluate_number(std::int32_t n, Evaluation& ev) const {
  const std::int32_t want = code_[n], t = lights_[n], u = free_[n];
  if (t > want) {
    ev.broken = true;
    ev.fault = {Fault::kNumberOverfull, n, 0};
    return;
  }
  if (t + u < want) {
    ev.broken = true;
    ev.fault = {Fault::kNumberStarved, n, 0};
    return;
  }
  if (u == 0) return;
  const auto nb = around(n);

  // Tier 1: all its lights, or exactly the lights it still needs.
  if (t == want || t + u == want) {
    Finding f;
    f.rule = t == want ? Rule::kNumberSatisfied : Rule::kNumberNeedsAll;
    f.site = n;
    for (const std::int32_t i : nb)
      if (free(i)) f.add(i, t != want);
    consider(ev, 0, f);
    return;
  }

  const std::int32_t k = want - t, spare = u - k;
  const std::int32_t up = nb[0], right = nb[1], down = nb[2], left = nb[3];

  if (spare == 1) {
    // All but one free neighbour get a light, so of two round a corner at
    // least one does, and it lights the corner cell.
    Finding f;
    f.rule = Rule::kOneSpare;
    f.site = n;
    const std::int32_t corners[4][3] = {{up, left, n - stride_ - 1},
                                        {up, right, n - stride_ + 1},
                                        {down, left, n + stride_ - 1},
                                        {down, right, n + stride_ + 1}};
    for (const auto& c : corners)
      if (free(c[0]) && free(c[1]) && free(c[2])) f.add(c[2], false);
    consider(ev, 1, f);
  }

  if (k == 1) {
    // One light to go, and both neighbours shared with a diagonal number D
    // free: at most one of them gets a light (exactly one when the other two
    // neighbours are settled), and D's far side answers for the rest.
    const std::int32_t steps[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    for (const auto& s : steps) {
      const std::int32_t dv = s[0] * stride_, dh = s[1];
      if (!free(n + dv) || !free(n + dh)) continue;  // a diagonal in the frame ends here
      const std::int32_t d = n + dv + dh;
      const std::int32_t far_row = n + 2 * dv + dh, far_col = n + dv + 2 * dh;
      Finding f;
      f.rule = Rule::kDiagonalPair;
      f.site = n;
      f.other = d;
      switch (code_[d]) {
        case CLUE_1:  // D's light is one of the pair: its far side is dark
          if (!free(n - dv) && !free(n - dh)) {
            if (free(far_row)) f.add(far_row, false);
            if (free(far_col)) f.add(far_col, false);
          }
          break;
        case CLUE_2:  // a far neighbour of D has a light, which lights the cell beyond
          if (free(n + 2 * dv + 2 * dh)) f.add(n + 2 * dv + 2 * dh, false);
          break;
        case CLUE_3:  // D needs both far neighbours and one of the pair, N's last light
          if (free(n - dv)) f.add(n - dv, false);
          if (free(n - dh)) f.add(n - dh, false);
          if (free(far_row)) f.add(far_row, true);
          if (free(far_col)) f.add(far_col, true);
          break;
        default:
          break;
      }
      consider(ev, 1, f);
    }
  }

  starve(n, spare, ev);
}

void Reasoner::starve(std::int32_t n, std::int32_t spare, Evaluation& ev) const {
  const auto nb = around(n);
  Candidates killers;
  // The free neighbours of a number one light short beside a free neighbour f:
  // their light completes that number, which kills f.
  for (const std::int32_t f : nb) {
    if (!free(f)) continue;
    for (const std::int32_t m : around(f)) {
      if (m == n || !number(m) || needs(m) != 1) continue;
      for (const std::int32_t x : around(m))
        if (x != f && free(x)) killers.add(x);
    }
  }
  // Without them only a corner cell's rays kill, two cells: enough only for
  // one spare, where one-spare settles that corner cell and comes first.
  if (killers.count == 0) return;
  // The corner cells between two free neighbours: their rays kill both.
  const std::int32_t corners[4][3] = {{nb[0], nb[3], n - stride_ - 1},
                                      {nb[0], nb[1], n - stride_ + 1},
                                      {nb[2], nb[3], n + stride_ - 1},
                                      {nb[2], nb[1], n + stride_ + 1}};
  for (const auto& c : corners)
    if (free(c[0]) && free(c[1]) && free(c[2])) killers.add(c[2]);
  for (std::int32_t k = 0; k < killers.count; ++k) {
    const std::int32_t x = killers.cells[k];
    std::int32_t kills = 0;
    for (const std::int32_t f : nb)
      if (f != x && free(f) && (sees(x, f) || completes_beside(x, f, n))) ++kills;
    // A light on a free neighbour of N also takes that neighbour's place, so
    // in every case N is left t + u - kills <= n - 1 possible lights.
    if (kills <= spare) continue;
    Finding f;
    f.rule = Rule::kLightWouldStarveNumber;
    f.site = n;
    f.add(x, false);
    consider(ev, 1, f);
  }
}

void Reasoner::evaluate_dark(std::int32_t y, Evaluation& ev) const {
  if (!dark_may_fire(y)) return;
  const std::int32_t c = candidates(y);
  if (c == 0) {  // a free cell counts itself, so this is a NO_LIGHT cell
    ev.broken = true;
    ev.fault = {Fault::kCellUnlit, y, 0};
    return;
  }
  if (c == 1) {
    Finding f;
    f.rule = Rule::kOnlyOneSource;
    f.site = y;
    std::int32_t source = y;
    if (!free(y))
      for (const std::int32_t step : {-stride_, 1, stride_, -1})
        for (std::int32_t i = y + step; code_[i] > WALL; i += step)
          if (free(i)) source = i;
    f.add(source, true);
    consider(ev, 0, f);
    return;
  }
  darken(y, ev);
}

void Reasoner::darken(std::int32_t y, Evaluation& ev) const {
  // Called when dark_may_fire(y): a free Y is beside a number one light
  // short (only completing it kills Y), and Y has few candidates. Those
  // beside no such number (`rays`) only the killer's rays can kill, two at
  // most.
  const bool y_free = free(y);
  Candidates cand;
  std::array<std::int32_t, 2> rays{};
  std::int32_t ray_count = 0;
  if (y_free) cand.add(y);
  for (const std::int32_t step : {-stride_, 1, stride_, -1})
    for (std::int32_t i = y + step; code_[i] > WALL; i += step) {
      if (!free(i)) continue;
      cand.cells[cand.count++] = i;  // rays never cross: no repeats
      if (completable(i)) continue;
      if (ray_count == 2) return;
      rays[ray_count++] = i;
    }

  Candidates killers;
  // Two candidates left to the rays, one in Y's row and one in its column:
  // only the corner cell sees both. Otherwise some candidate is killed by a
  // completed number, and the killer is a free neighbour of that number.
  if (ray_count == 2 || (!y_free && cand.count == 2)) {
    std::int32_t a = ray_count == 2 ? rays[0] : cand.cells[0];
    std::int32_t b = ray_count == 2 ? rays[1] : cand.cells[1];
    if (row_id_[a] != row_id_[y]) std::swap(a, b);
    if (row_id_[a] == row_id_[y] && col_id_[b] == col_id_[y]) {
      const std::int32_t x = (b / stride_) * stride_ + a % stride_;
      if (free(x)) killers.add(x);
    }
  }
  if (ray_count < 2)
    for (std::int32_t k = 0; k < cand.count; ++k) {
      const std::int32_t b = cand.cells[k];
      for (const std::int32_t m : around(b)) {
        if (!number(m) || needs(m) != 1) continue;
        for (const std::int32_t x : around(m))
          if (x != b && free(x) && (ray_count == 0 || sees(x, rays[0]))) killers.add(x);
      }
    }
  for (std::int32_t k = 0; k < killers.count; ++k) {
    const std::int32_t x = killers.cells[k];
    if (x == y || sees(x, y)) continue;  // its light would light Y
    bool all = true;
    for (std::int32_t j = 0; j < cand.count && all; ++j) {
      const std::int32_t b = cand.cells[j];
      all = (b != y && sees(x, b)) || completes_beside(x, b, -1);
    }
    if (!all) continue;
    Finding f;
    f.rule = Rule::kLightWouldDarkenCell;
    f.site = y;
    f.add(x, false);
    consider(ev, 1, f);
  }
}

// The cells a step rests on, read off the board as it stood before step `id`
// (settled then: time_ < id). Numbered walls count as settled.
std::vector<std::int32_t> Reasoner::because(const Finding& f, std::int32_t id) const {
  std::vector<std::int32_t> out;
  auto settled = [&](std::int32_t i) { return code_[i] > WALL && !free(i) && time_[i] < id; };
  auto light = [&](std::int32_t i) { return code_[i] == LIGHT && time_[i] < id; };
  auto free_then = [&](std::int32_t i) { return code_[i] > WALL && (free(i) || time_[i] >= id); };
  auto needs_then = [&](std::int32_t m) {
    std::int32_t t = 0;
    for (const std::int32_t i : around(m))
      if (light(i)) ++t;
    return code_[m] - t;
  };
  auto settled_around = [&](std::int32_t n) {
    for (const std::int32_t i : around(n))
      if (settled(i)) out.push_back(i);
  };
  auto settled_in_sight = [&](std::int32_t y) {
    if (settled(y)) out.push_back(y);
    for (const std::int32_t step : {-stride_, 1, stride_, -1})
      for (std::int32_t i = y + step; code_[i] > WALL; i += step)
        if (settled(i)) out.push_back(i);
  };
  // The numbers a light on x completes beside one of `targets`, with their lights.
  auto completed = [&](std::int32_t x, std::int32_t skip, auto&& target) {
    for (const std::int32_t m : around(x)) {
      if (m == skip || !number(m) || needs_then(m) != 1) continue;
      bool used = false;
      for (const std::int32_t g : around(m))
        if (g != x && free_then(g) && target(g)) used = true;
      if (!used) continue;
      out.push_back(m);
      for (const std::int32_t g : around(m))
        if (light(g)) out.push_back(g);
    }
  };

  switch (f.rule) {
    case Rule::kNumberSatisfied:
      out.push_back(f.site);
      for (const std::int32_t i : around(f.site))
        if (light(i)) out.push_back(i);
      break;
    case Rule::kNumberNeedsAll:
    case Rule::kOneSpare:
      out.push_back(f.site);
      settled_around(f.site);
      break;
    case Rule::kDiagonalPair:
      out.push_back(f.site);
      out.push_back(f.other);
      settled_around(f.site);
      break;
    case Rule::kOnlyOneSource:
      settled_in_sight(f.site);
      break;
    case Rule::kLightWouldStarveNumber: {
      const std::int32_t n = f.site;
      out.push_back(n);
      settled_around(n);
      completed(f.first(), n, [&](std::int32_t g) { return adjacent(g, n, stride_); });
      break;
    }
    case Rule::kLightWouldDarkenCell: {
      const std::int32_t y = f.site;
      settled_in_sight(y);
      completed(f.first(), -1, [&](std::int32_t g) { return g == y || sees(g, y); });
      break;
    }
    default:
      break;
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<std::int32_t> Reasoner::fault_because(const Broken& b) const {
  std::vector<std::int32_t> out;
  switch (b.fault) {
    case Fault::kNumberOverfull:
      for (const std::int32_t i : around(b.site))
        if (code_[i] == LIGHT) out.push_back(i);
      break;
    case Fault::kNumberStarved:
      for (const std::int32_t i : around(b.site))
        if (code_[i] > WALL && !free(i)) out.push_back(i);
      break;
    case Fault::kCellUnlit:
      for (const std::int32_t step : {-stride_, 1, stride_, -1})
        for (std::int32_t i = b.site + step; code_[i] > WALL; i += step) out.push_back(i);
      break;
    default:
      break;
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace akari::explain::detail
