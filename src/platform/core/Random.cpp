#include "platform/core/Random.h"

#include <cmath>
#include <limits>

namespace zr {

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(engine);
}

float Random::range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // uniform_real_distribution is half-open; widening the top by one ulp makes the upper end reachable.
  std::uniform_real_distribution<float> dist(minInclusive,
                                             std::nextafter(maxInclusive, std::numeric_limits<float>::max()));
  const float v = dist(engine);
  return v > maxInclusive ? maxInclusive : v;
}

}  // namespace zr
