// Machine-independent cost counters for the benchmark build (CMake option
// AKARI_COUNTERS, preset `bench`). In every other build the counting calls
// are empty and nothing is kept, so the shipped program carries no state and
// prints nothing besides its answer.
//
// The plain solver counts its steps here as it takes them; the engine keeps
// its own counts (EngineCounts, engine.h) and hands them over once per
// stage. This header only declares the engine's type, so that the plain
// solver, which counts through it, includes nothing of the engine.
#pragma once

#include <cstdint>

namespace akari {
struct EngineCounts;
}

namespace akari::counters {

#ifdef AKARI_COUNTERS
// The plain solver's steps.
struct PlainCounts {
  std::int64_t trial_sweeps = 0;       // calls of trial_sweep
  std::int64_t lookaheads = 0;         // cells looked ahead on
  std::int64_t rule_sweep_passes = 0;  // propagation passes, each standing for one rule_sweep
  std::int64_t search_nodes = 0;       // search levels opened
  std::int64_t max_depth = 0;          // most search levels open at once
};
extern PlainCounts plain;
inline void trial_sweep() { ++plain.trial_sweeps; }
inline void lookahead() { ++plain.lookaheads; }
inline void rule_sweep_pass() { ++plain.rule_sweep_passes; }
inline void search_node(std::int64_t depth) {
  ++plain.search_nodes;
  if (depth > plain.max_depth) plain.max_depth = depth;
}
// The engine's search: its share of the engine's counts, what they grew by
// since `before` (the deduction stage's, when the search goes on from its
// engine).
void engine_search(const EngineCounts& before, const EngineCounts& after);
// The engine's lookahead before the search (its deduction stage).
void engine_deduction(const EngineCounts& counts);
// Writes the counts so far to standard error, as one line for the
// benchmark harness:
//   akari-counters trial_sweeps=N lookaheads=N rule_sweep_passes=N
//   search_nodes=N max_depth=N decisions=N conflicts=N learned=N
//   propagations=N peak_trail=N deleted=N deduction_lookaheads=N
//   deduction_propagations=N
// (one line; decisions to deleted are the engine search's).
void report();
#else
inline void trial_sweep() {}
inline void lookahead() {}
inline void rule_sweep_pass() {}
inline void search_node(std::int64_t) {}
inline void engine_search(const EngineCounts&, const EngineCounts&) {}
inline void engine_deduction(const EngineCounts&) {}
inline void report() {}
#endif

}  // namespace akari::counters
