#pragma once

#include <chrono>
#include <cstddef>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zr {

/// Token buckets per client key: `ratePerSecond` tokens flow in, at most `burst` are kept.
/// At most `maxTrackedAddresses` buckets are kept; a new key then replaces the least recently
/// used one, so a flood of fresh keys cannot reset the bucket of a client being limited.
/// Thread-safe. The caller passes the time, so tests drive it without waiting.
class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  /// A rate of 0 lets every request pass.
  RateLimiter(double ratePerSecond, double burst, std::size_t maxTrackedAddresses = 100000);

  /// Takes one token for `key`; 0 when allowed, else the whole seconds until one is free.
  int acquire(std::string_view key, Clock::time_point now);

 private:
  struct Bucket {
    std::string key;
    double tokens = 0.0;
    Clock::time_point updated{};
  };
  using Recency = std::list<Bucket>;  // most recently used first

  Bucket& bucketFor(std::string_view key, Clock::time_point now);

  double ratePerSecond = 0.0;
  double burst = 0.0;
  std::size_t maxTracked = 0;
  std::mutex mutex;
  Recency recency;
  std::unordered_map<std::string_view, Recency::iterator> byKey;  // views into the list's keys
};

}  // namespace zr
