// Times explain() on puzzle files and checks every walkthrough it times.
//
//   explain_bench [--reps N] [--hint] [--each] FILE...
//
// A FILE is a puzzle file ("W H", then W * H codes row by row; codes 6, 7
// and 8 are a position's marks). Each file is explained N times (default 5)
// after one untimed run; its times are the medians of the wall-clock time and
// of the processor time (std::clock), which a busy machine inflates less.
// --hint asks for the first step only (max_steps 1), as a hint does. --each
// prints a line per file. The summary gives the medians over the files and
// the slowest file, and how many files need each tier at most.
//
// Checked: a full walkthrough of a file without marks must end solved, and
// its lights (the steps' lights) must solve the puzzle by the rules alone.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "explain/explain.h"

namespace {

using akari::CellCode;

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
bool solves(const Puzzle& p, const akari::explain::Walkthrough& w) {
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

}  // namespace

int main(int argc, char** argv) {
  int reps = 5;
  bool hint = false, each = false;
  std::vector<std::string> files;
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--reps" && k + 1 < argc)
      reps = std::max(1, std::atoi(argv[++k]));
    else if (a == "--hint")
      hint = true;
    else if (a == "--each")
      each = true;
    else
      files.push_back(a);
  }
  if (files.empty()) {
    std::cerr << "usage: explain_bench [--reps N] [--hint] [--each] FILE...\n";
    return 2;
  }
  akari::explain::ExplainOptions options;
  if (hint) options.max_steps = 1;

  std::vector<double> times, cpu_times;
  double slowest = -1, slowest_cpu = -1;
  std::string slowest_file;
  std::array<int, 6> by_tier{};
  int failures = 0;
  for (const std::string& f : files) {
    Puzzle p;
    if (!read_puzzle(f, p)) {
      std::cerr << f << ": not a puzzle file\n";
      ++failures;
      continue;
    }
    akari::explain::Walkthrough w = akari::explain::explain(p.width, p.height, p.cells, options);
    std::vector<double> t, cpu;
    for (int r = 0; r < reps; ++r) {
      const auto start = std::chrono::steady_clock::now();
      const std::clock_t cpu_start = std::clock();
      w = akari::explain::explain(p.width, p.height, p.cells, options);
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
      slowest_file = f;
    }
    slowest_cpu = std::max(slowest_cpu, cpu_ms);
    ++by_tier[static_cast<std::size_t>(w.difficulty.tier)];
    const bool ok =
        hint || p.marks || (w.outcome == akari::explain::Outcome::kSolved && solves(p, w));
    if (!ok) {
      ++failures;
      std::cerr << f << ": walkthrough ends " << akari::explain::outcome_name(w.outcome)
                << " without solving the puzzle\n";
    }
    if (each) {
      const auto& d = w.difficulty;
      std::printf(
          "%s %dx%d %.3f ms (cpu %.3f ms) %zu steps %s tier %d [%lld %lld %lld %lld %lld]\n",
          f.c_str(), p.width, p.height, ms, cpu_ms, w.steps.size(),
          akari::explain::outcome_name(w.outcome), d.tier,
          static_cast<long long>(d.steps_per_tier[0]), static_cast<long long>(d.steps_per_tier[1]),
          static_cast<long long>(d.steps_per_tier[2]), static_cast<long long>(d.steps_per_tier[3]),
          static_cast<long long>(d.steps_per_tier[4]));
    }
  }
  if (times.empty()) return 1;
  std::printf(
      "%zu files, %s: median %.3f ms (cpu %.3f ms), slowest %.3f ms (%s), slowest cpu %.3f ms\n",
      times.size(), hint ? "first step" : "whole walkthrough", median(times), median(cpu_times),
      slowest, slowest_file.c_str(), slowest_cpu);
  std::printf("files by highest tier: basic %d, pattern %d, trial %d, nested %d, guess %d\n",
              by_tier[1], by_tier[2], by_tier[3], by_tier[4], by_tier[5]);
  return failures == 0 ? 0 : 1;
}
