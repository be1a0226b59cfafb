#include "solver/counters.h"

#ifdef AKARI_COUNTERS
#include <cstdio>

#include "solver/engine.h"
#endif

namespace akari::counters {

#ifdef AKARI_COUNTERS
PlainCounts plain;

namespace {

EngineCounts search;     // the engine's search
EngineCounts deduction;  // the engine's deduction stage

}  // namespace

void engine_search(const EngineCounts& before, const EngineCounts& after) {
  search = after;
  search.decisions -= before.decisions;
  search.conflicts -= before.conflicts;
  search.learned -= before.learned;
  search.propagations -= before.propagations;
  search.deleted -= before.deleted;
}

void engine_deduction(const EngineCounts& counts) { deduction = counts; }

void report() {
  std::fprintf(stderr,
               "akari-counters trial_sweeps=%lld lookaheads=%lld rule_sweep_passes=%lld "
               "search_nodes=%lld max_depth=%lld decisions=%lld conflicts=%lld learned=%lld "
               "propagations=%lld peak_trail=%lld deleted=%lld deduction_lookaheads=%lld "
               "deduction_propagations=%lld\n",
               static_cast<long long>(plain.trial_sweeps), static_cast<long long>(plain.lookaheads),
               static_cast<long long>(plain.rule_sweep_passes),
               static_cast<long long>(plain.search_nodes), static_cast<long long>(plain.max_depth),
               static_cast<long long>(search.decisions), static_cast<long long>(search.conflicts),
               static_cast<long long>(search.learned), static_cast<long long>(search.propagations),
               static_cast<long long>(search.peak_trail), static_cast<long long>(search.deleted),
               static_cast<long long>(deduction.lookaheads),
               static_cast<long long>(deduction.propagations));
}
#endif

}  // namespace akari::counters
