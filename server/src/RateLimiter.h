#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zr {

/// Token buckets per client address: `ratePerSecond` tokens flow in, at most `burst` are kept.
/// Thread-safe. The caller passes the time, so tests drive it without waiting.
class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  /// A rate of 0 lets every request pass.
  RateLimiter(double ratePerSecond, double burst, std::size_t maxTrackedAddresses = 100000);

  /// Takes one token for `address`; 0 when allowed, else the whole seconds until one is free.
  int acquire(std::string_view address, Clock::time_point now);

 private:
  struct Bucket {
    double tokens = 0.0;
    Clock::time_point updated{};
  };

  void dropIdleBuckets(Clock::time_point now);

  double ratePerSecond = 0.0;
  double burst = 0.0;
  std::size_t maxTracked = 0;
  std::mutex mutex;
  std::unordered_map<std::string, Bucket> buckets;
};

}  // namespace zr
