#include "solver/counters.h"

namespace akari::counters {

#ifdef AKARI_COUNTERS
Counts counts;

Counts current() { return counts; }
#else
Counts current() { return {}; }
#endif

}  // namespace akari::counters
