// Machine-independent cost counters for the benchmark build (CMake option
// AKARI_COUNTERS, preset `bench`). In every other build the counting calls
// are empty and nothing is kept, so the shipped program carries no state and
// prints nothing besides its answer.
#pragma once

#include <cstdint>

#include "solver/engine.h"

namespace akari::counters {

struct Counts {
  std::int64_t trial_sweeps = 0;       // calls of trial_sweep
  std::int64_t lookaheads = 0;         // cells looked ahead on
  std::int64_t rule_sweep_passes = 0;  // propagation passes, each standing for one rule_sweep
  std::int64_t search_nodes = 0;       // search levels opened
  std::int64_t max_depth = 0;          // most search levels open at once
  EngineCounts engine;                 // the engine's search
  EngineCounts deduction;              // the engine's deduction stage
};

#ifdef AKARI_COUNTERS
inline constexpr bool kEnabled = true;
extern Counts counts;
inline void trial_sweep() { ++counts.trial_sweeps; }
inline void lookahead() { ++counts.lookaheads; }
inline void rule_sweep_pass() { ++counts.rule_sweep_passes; }
inline void search_node(std::int64_t depth) {
  ++counts.search_nodes;
  if (depth > counts.max_depth) counts.max_depth = depth;
}
// The search's own share of an engine's counts: what they grew by since
// `before` (the deduction stage's, when the search goes on from its engine).
inline void engine_search(const EngineCounts& before, const EngineCounts& after) {
  counts.engine = after;
  counts.engine.decisions -= before.decisions;
  counts.engine.conflicts -= before.conflicts;
  counts.engine.learned -= before.learned;
  counts.engine.propagations -= before.propagations;
  counts.engine.deleted -= before.deleted;
  counts.engine.lookaheads -= before.lookaheads;
}
inline void engine_deduction(const EngineCounts& c) { counts.deduction = c; }
#else
inline constexpr bool kEnabled = false;
inline void trial_sweep() {}
inline void lookahead() {}
inline void rule_sweep_pass() {}
inline void search_node(std::int64_t) {}
inline void engine_search(const EngineCounts&, const EngineCounts&) {}
inline void engine_deduction(const EngineCounts&) {}
#endif

// The counts so far; all zero when counting is compiled out.
Counts current();

}  // namespace akari::counters
