// Times explain() on puzzle files and checks every walkthrough it times.
//
//   explain_bench [--reps N] [--hint | --before-hard] [--budget N] [--each] FILE...
//
// A FILE is a puzzle file ("W H", then W * H codes row by row; codes 6, 7
// and 8 are a position's marks). Each case is explained N times (default 5)
// after one untimed run; its times are the medians of the wall-clock time and
// of the processor time (std::clock), which a busy machine inflates less.
//
//   (default)      the whole walkthrough of each file
//   --hint         the first step of each file only (max_steps 1), as a hint
//   --before-hard  a hint on every position a walkthrough reaches just before
//                  a step of tier 3 or more: the file with the earlier steps'
//                  cells as marks
//   --budget N     ExplainOptions::nested_budget
//   --each         a line per case
//
// The summary gives the medians over the cases, the slowest case, and how
// many cases need each tier at most.
//
// Checked: a full walkthrough of a file without marks must end solved, with
// lights (the steps' lights) that solve the puzzle by the rules alone; a hint
// before a step of tier 3 must be that step.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "explain/explain.h"

namespace {

using akari::CellCode;
namespace ex = akari::explain;

struct Puzzle {
  std::int32_t width = 0, height = 0;
  std::vector<CellCode> cells;  // framed
  bool marks = false;
};

bool read_puzzle(const std::string& path, Puzzle& p) {
  std::ifstream in(path);
  if (!(in >> p.width >> p.height) || p.width < 1 || p.height < 1) return false;
  const std::int32_t stride = p.width + 2;
  p.cells.assign(static_cast<std::size_t>(stride * (p.height + 2)), akari::WALL);
  for (std::int32_t r = 1; r <= p.height; ++r)
    for (std::int32_t c = 1; c <= p.width; ++c) {
      CellCode code = 0;
      if (!(in >> code) || code < 0 || code > 9) return false;
      p.cells[static_cast<std::size_t>(r * stride + c)] = code;
      if (code >= akari::LIGHT && code <= akari::NO_LIGHT) p.marks = true;
    }
  return true;
}

// The rules alone: no two lights in sight, every open cell lit, every number met.
bool solves(const Puzzle& p, const ex::Walkthrough& w) {
  const std::int32_t s = p.width + 2;
  std::vector<char> light(p.cells.size(), 0);
  for (const auto& step : w.steps)
    for (const auto& c : step.cells)
      if (c.light) light[static_cast<std::size_t>(c.cell.row * s + c.cell.column)] = 1;
  auto open = [&](std::int32_t i) { return p.cells[static_cast<std::size_t>(i)] > akari::WALL; };
  for (std::int32_t r = 1; r <= p.height; ++r)
    for (std::int32_t c = 1; c <= p.width; ++c) {
      const std::int32_t i = r * s + c;
      if (!open(i)) {
        const CellCode n = p.cells[static_cast<std::size_t>(i)];
        if (n > akari::CLUE_4) continue;
        int count = 0;
        for (const std::int32_t j : {i - s, i + 1, i + s, i - 1}) count += light[j];
        if (count != n) return false;
        continue;
      }
      bool lit = light[i];
      for (const std::int32_t step : {-s, 1, s, -1})
        for (std::int32_t j = i + step; open(j); j += step)
          if (light[j]) {
            if (light[i]) return false;
            lit = true;
          }
      if (!lit) return false;
    }
  return true;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Case {
  std::string name;
  Puzzle position;
  bool hint = false;
  std::string expected;  // a hint's step, as text; empty when not checked
};

}  // namespace

int main(int argc, char** argv) {
  int reps = 5;
  bool hint = false, before_hard = false, each = false;
  ex::ExplainOptions base;
  std::vector<std::string> files;
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--reps" && k + 1 < argc)
      reps = std::max(1, std::atoi(argv[++k]));
    else if (a == "--hint")
      hint = true;
    else if (a == "--before-hard")
      before_hard = true;
    else if (a == "--budget" && k + 1 < argc)
      base.nested_budget = std::atoll(argv[++k]);
    else if (a == "--each")
      each = true;
    else
      files.push_back(a);
  }
  if (files.empty()) {
    std::cerr << "usage: explain_bench [--reps N] [--hint | --before-hard] [--budget N] [--each] "
                 "FILE...\n";
    return 2;
  }

  int failures = 0;
  std::vector<Case> cases;
  for (const std::string& f : files) {
    Puzzle p;
    if (!read_puzzle(f, p)) {
      std::cerr << f << ": not a puzzle file\n";
      ++failures;
      continue;
    }
    if (!before_hard) {
      cases.push_back({f, p, hint, ""});
      continue;
    }
    const ex::Walkthrough w = ex::explain(p.width, p.height, p.cells, base);
    Puzzle position = p;
    for (std::size_t k = 0; k < w.steps.size(); ++k) {
      const ex::Step& s = w.steps[k];
      if (s.tier >= ex::Tier::kTrial)
        cases.push_back({f + " before step " + std::to_string(k + 1), position, true,
                         ex::step_text(s, p.width, p.cells)});
      for (const ex::Settled& c : s.cells)
        position.cells[static_cast<std::size_t>(c.cell.row * (p.width + 2) + c.cell.column)] =
            c.light ? akari::LIGHT : akari::NO_LIGHT;
      position.marks = true;
    }
  }

  std::vector<double> times, cpu_times;
  double slowest = -1, slowest_cpu = -1;
  std::string slowest_case;
  std::array<int, 6> by_tier{};
  for (const Case& k : cases) {
    const Puzzle& p = k.position;
    ex::ExplainOptions options = base;
    if (k.hint) options.max_steps = 1;
    ex::Walkthrough w = ex::explain(p.width, p.height, p.cells, options);
    std::vector<double> t, cpu;
    for (int r = 0; r < reps; ++r) {
      const auto start = std::chrono::steady_clock::now();
      const std::clock_t cpu_start = std::clock();
      w = ex::explain(p.width, p.height, p.cells, options);
      cpu.push_back(1000.0 * static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC);
      t.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
    }
    const double ms = median(t), cpu_ms = median(cpu);
    times.push_back(ms);
    cpu_times.push_back(cpu_ms);
    if (ms > slowest) {
      slowest = ms;
      slowest_case = k.name;
    }
    slowest_cpu = std::max(slowest_cpu, cpu_ms);
    ++by_tier[static_cast<std::size_t>(w.difficulty.tier)];

    std::string fault;
    if (!k.hint && !p.marks && !(w.outcome == ex::Outcome::kSolved && solves(p, w)))
      fault = std::string("walkthrough ends ") + ex::outcome_name(w.outcome) +
              " without solving the puzzle";
    // A nested step's budget is spent differently from a fresh start, so
    // only hints up to tier 3 must be the walkthrough's step.
    if (!k.expected.empty() && k.expected.find("(trial)") != std::string::npos &&
        (w.steps.empty() || ex::step_text(w.steps[0], p.width, p.cells) != k.expected))
      fault = "the hint differs from the walkthrough's step";
    if (!fault.empty()) {
      ++failures;
      std::cerr << k.name << ": " << fault << "\n";
    }
    if (each) {
      const auto& d = w.difficulty;
      std::printf(
          "%s %dx%d %.3f ms (cpu %.3f ms) %zu steps %s tier %d [%lld %lld %lld %lld %lld]\n",
          k.name.c_str(), p.width, p.height, ms, cpu_ms, w.steps.size(),
          ex::outcome_name(w.outcome), d.tier, static_cast<long long>(d.steps_per_tier[0]),
          static_cast<long long>(d.steps_per_tier[1]), static_cast<long long>(d.steps_per_tier[2]),
          static_cast<long long>(d.steps_per_tier[3]), static_cast<long long>(d.steps_per_tier[4]));
    }
  }
  if (times.empty()) return 1;
  const char* what = before_hard ? "hints before hard steps" : hint ? "first step" : "walkthrough";
  std::printf(
      "%zu cases, %s: median %.3f ms (cpu %.3f ms), slowest %.3f ms (%s), slowest cpu %.3f ms\n",
      times.size(), what, median(times), median(cpu_times), slowest, slowest_case.c_str(),
      slowest_cpu);
  std::printf("cases by highest tier: basic %d, pattern %d, trial %d, nested %d, guess %d\n",
              by_tier[1], by_tier[2], by_tier[3], by_tier[4], by_tier[5]);
  return failures == 0 ? 0 : 1;
}
