// The generator's source of chance: splitmix64, written out so that a seed
// gives the same numbers with every compiler and standard library (the
// standard distributions do not promise that).
#pragma once

#include <cstdint>
#include <vector>

namespace akari::generate {

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += kStep);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }

  // Moves on as n calls of next() would.
  void skip(std::uint64_t n) { state_ += n * kStep; }

  // Uniform in 0 .. n - 1 (n >= 1), without the bias of a plain modulo.
  std::uint64_t below(std::uint64_t n) {
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    std::uint64_t x;
    do {
      x = next();
    } while (x >= limit);
    return x % n;
  }

  // True with probability threshold / 2^53; see chance_threshold.
  bool chance(std::uint64_t threshold) { return (next() >> 11) < threshold; }

  template <class T>
  void shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) {
      const auto j = static_cast<std::size_t>(below(i));
      std::swap(items[i - 1], items[j]);
    }
  }

 private:
  static constexpr std::uint64_t kStep = 0x9E3779B97F4A7C15u;
  std::uint64_t state_;
};

// A probability in [0, 1] as a threshold for Random::chance. Multiplying by
// 2^53 is exact, so the result depends on `p` alone.
inline std::uint64_t chance_threshold(double p) {
  if (p <= 0) return 0;
  if (p >= 1) return std::uint64_t{1} << 53;
  return static_cast<std::uint64_t>(p * 9007199254740992.0);
}

}  // namespace akari::generate
