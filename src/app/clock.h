// A monotonic high-resolution counter with a known tick rate: the Windows
// performance counter there, the POSIX monotonic clock (nanoseconds)
// elsewhere.
#pragma once

#include <cstdint>

namespace akari {

// Ticks per second.
std::int64_t counter_frequency();

// The counter's current value, in ticks.
std::int64_t counter_value();

}  // namespace akari
