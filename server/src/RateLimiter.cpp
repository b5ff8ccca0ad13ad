#include "RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace zr {

RateLimiter::RateLimiter(double ratePerSecond, double burst, std::size_t maxTrackedAddresses)
    : ratePerSecond(ratePerSecond), burst(std::max(1.0, burst)), maxTracked(maxTrackedAddresses) {}

int RateLimiter::acquire(std::string_view address, Clock::time_point now) {
  if (ratePerSecond <= 0.0) {
    return 0;
  }
  const std::lock_guard lock(mutex);
  if (buckets.size() >= maxTracked) {
    dropIdleBuckets(now);
  }
  auto [it, inserted] = buckets.try_emplace(std::string(address), Bucket{burst, now});
  Bucket& bucket = it->second;
  if (!inserted) {
    const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
    bucket.tokens = std::min(burst, bucket.tokens + std::max(0.0, elapsed) * ratePerSecond);
    bucket.updated = std::max(bucket.updated, now);
  }
  if (bucket.tokens >= 1.0) {
    bucket.tokens -= 1.0;
    return 0;
  }
  // The small slack keeps rounding noise from adding a whole second.
  const double wait = (1.0 - bucket.tokens) / ratePerSecond;
  return std::max(1, static_cast<int>(std::ceil(wait - 1e-9)));
}

void RateLimiter::dropIdleBuckets(Clock::time_point now) {
  // A bucket that would be full again carries no state worth keeping.
  std::erase_if(buckets, [&](const auto& entry) {
    const double elapsed = std::chrono::duration<double>(now - entry.second.updated).count();
    return entry.second.tokens + elapsed * ratePerSecond >= burst;
  });
  if (buckets.size() >= maxTracked) {
    // Under a flood of distinct addresses forget everything rather than grow without bound.
    buckets.clear();
  }
}

}  // namespace zr
