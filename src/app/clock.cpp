#include "app/clock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

namespace akari {

#ifdef _WIN32

std::int64_t counter_frequency() {
  LARGE_INTEGER f;
  f.QuadPart = 0;
  QueryPerformanceFrequency(&f);
  return f.QuadPart;
}

std::int64_t counter_value() {
  LARGE_INTEGER v;
  v.QuadPart = 0;
  QueryPerformanceCounter(&v);
  return v.QuadPart;
}

#else

std::int64_t counter_frequency() { return 1000000000; }

std::int64_t counter_value() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

#endif

}  // namespace akari
