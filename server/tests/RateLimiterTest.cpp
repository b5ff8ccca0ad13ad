/*
 * Checks the limiter's token arithmetic with made-up clock times passed to acquire, so no test
 * sleeps and the waits come out exact. A zero result admits the request, and a positive one is the
 * number of seconds until a token is there. The later tests cap how many addresses are remembered
 * and check which one is dropped when the cap is passed.
 */
#include <gtest/gtest.h>

#include "RateLimiter.h"

namespace zr {
namespace {

using namespace std::chrono_literals;

TEST(RateLimiterTest, AllowsABurstThenRefusesWithTheWaitUntilTheNextToken) {
  RateLimiter limiter(1.0 / 6.0, 3.0);  // 10 per minute, burst 3
  const auto t0 = RateLimiter::Clock::time_point{} + 1000s;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(limiter.acquire("10.0.0.1", t0), 0) << i;
  }
  // An empty bucket at 1/6 token per second needs 6 s for one token. After 4 s it holds 2/3, so 2
  // s remain, which also shows that a refused call costs nothing.
  EXPECT_EQ(limiter.acquire("10.0.0.1", t0), 6);
  EXPECT_EQ(limiter.acquire("10.0.0.1", t0 + 4s), 2);
  EXPECT_EQ(limiter.acquire("10.0.0.1", t0 + 6s), 0);  // one token flowed back in
  EXPECT_GT(limiter.acquire("10.0.0.1", t0 + 6s), 0);
  EXPECT_EQ(limiter.acquire("10.0.0.2", t0), 0);  // addresses are limited separately
}

TEST(RateLimiterTest, RefillIsCappedAtTheBurst) {
  RateLimiter limiter(10.0, 2.0);
  const auto t0 = RateLimiter::Clock::time_point{} + 1000s;
  EXPECT_EQ(limiter.acquire("a", t0), 0);
  // An hour at 10 per second would bring 36000 tokens, yet just two requests pass.
  const auto later = t0 + 1h;
  EXPECT_EQ(limiter.acquire("a", later), 0);
  EXPECT_EQ(limiter.acquire("a", later), 0);
  // The real wait is 0.1 s, rounded up to a whole second so that a refusal can't look like the 0
  // of an admission.
  EXPECT_EQ(limiter.acquire("a", later), 1);
}

TEST(RateLimiterTest, ZeroRateDisables) {
  RateLimiter off(0.0, 1.0);
  const auto t0 = RateLimiter::Clock::time_point{} + 1000s;
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(off.acquire("a", t0), 0);
  }
}

TEST(RateLimiterTest, AFloodOfNewAddressesDoesNotFreeALimitedOne) {
  RateLimiter limiter(1.0 / 60.0, 1.0, 50);
  const auto t0 = RateLimiter::Clock::time_point{} + 1000s;
  ASSERT_EQ(limiter.acquire("victim-turned-abuser", t0), 0);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(limiter.acquire("fresh" + std::to_string(i), t0), 0);
    // Asking every 10 addresses keeps this bucket among the 50 most recently used, as a refused
    // call counts as use too.
    if (i % 10 == 0) {
      EXPECT_GT(limiter.acquire("victim-turned-abuser", t0), 0) << "after " << i << " new addresses";
    }
  }
}

TEST(RateLimiterTest, TheLeastRecentlyUsedBucketIsTheOneForgotten) {
  RateLimiter limiter(1.0 / 60.0, 1.0, 3);
  const auto t0 = RateLimiter::Clock::time_point{} + 1000s;
  for (const char* key : {"a", "b", "c"}) ASSERT_EQ(limiter.acquire(key, t0), 0);
  EXPECT_GT(limiter.acquire("a", t0), 0);  // a is now the most recent
  EXPECT_EQ(limiter.acquire("d", t0), 0);  // replaces b, the least recent
  EXPECT_GT(limiter.acquire("a", t0), 0);
  EXPECT_GT(limiter.acquire("c", t0), 0);
  // Checked last, because bringing b back pushes out another bucket.
  EXPECT_EQ(limiter.acquire("b", t0), 0) << "b was forgotten and starts full";
}

}  // namespace
}  // namespace zr
