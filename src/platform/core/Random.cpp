#include "platform/core/Random.h"

#include <limits>

namespace zr {

// The standard distributions are not specified bit for bit, so libstdc++ and libc++ (the browser
// build) would draw different numbers from the same engine. The mapping from the engine's 64-bit
// output is spelled out here instead, so a seed gives the same run in every build.

std::uint64_t Random::nextSeed() { return engine(); }

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejecting the top remainder keeps every value equally likely.
  const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
  std::uint64_t draw = engine();
  while (draw >= limit) draw = engine();
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float Random::range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // 24 bits over [0, 1], both ends included, in single precision as the callers are.
  constexpr float top = static_cast<float>((1u << 24) - 1u);
  const float unit = static_cast<float>(engine() >> 40) / top;
  const float v = minInclusive + unit * (maxInclusive - minInclusive);
  return v > maxInclusive ? maxInclusive : v;
}

}  // namespace zr
