/*
 * Buckets are refilled when their client asks, from the time since its last call, so no timer
 * runs. acquire holds the mutex from bucketFor's lookup until the token is taken. The list owns
 * the buckets and the map indexes them, so both change together.
 */
#include "RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace zr {

RateLimiter::RateLimiter(double ratePerSecond, double burst, std::size_t maxTrackedAddresses)
    : ratePerSecond(ratePerSecond),
      burst(std::max(1.0, burst)),
      maxTracked(std::max<std::size_t>(1, maxTrackedAddresses)) {}

RateLimiter::Bucket& RateLimiter::bucketFor(std::string_view key, Clock::time_point now) {
  if (const auto found = byKey.find(key); found != byKey.end()) {
    recency.splice(recency.begin(), recency, found->second);
    Bucket& bucket = *found->second;
    const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
    bucket.tokens = std::min(burst, bucket.tokens + std::max(0.0, elapsed) * ratePerSecond);
    bucket.updated = std::max(bucket.updated, now);
    return bucket;
  }
  if (recency.size() >= maxTracked) {
    // The map entry goes first, as its key is a view into the list node.
    byKey.erase(recency.back().key);
    recency.pop_back();
  }
  recency.push_front(Bucket{std::string(key), burst, now});
  byKey.emplace(recency.front().key, recency.begin());
  return recency.front();
}

int RateLimiter::acquire(std::string_view key, Clock::time_point now) {
  if (ratePerSecond <= 0.0) {
    return 0;
  }
  const std::lock_guard lock(mutex);
  Bucket& bucket = bucketFor(key, now);
  if (bucket.tokens >= 1.0) {
    bucket.tokens -= 1.0;
    return 0;
  }
  // The small slack keeps rounding noise from adding a whole second.
  const double wait = (1.0 - bucket.tokens) / ratePerSecond;
  // With 0.2 tokens at 0.5 per second the wait is 1.6 s, reported as 2.
  return std::max(1, static_cast<int>(std::ceil(wait - 1e-9)));
}

}  // namespace zr
