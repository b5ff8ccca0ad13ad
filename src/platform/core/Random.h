#pragma once

#include <cstdint>
#include <random>

namespace zr {

/// The one shared, seedable random generator of the game.
/// Integer ranges exclude their upper bound; float ranges include both ends.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0) : engine(seed) {}

  void seed(std::uint64_t value) { engine.seed(value); }
  /// A raw 64-bit draw, for seeding another sequence (a run's own seed).
  std::uint64_t nextSeed();

  /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive for an empty range.
  int range(int minInclusive, int maxExclusive);
  /// Uniform float in [minInclusive, maxInclusive].
  float range(float minInclusive, float maxInclusive);

 private:
  std::mt19937_64 engine;
};

}  // namespace zr
